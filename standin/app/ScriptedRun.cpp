// A scenario replayed without a person, its trace written and compared with the expected one.

#include "standin/app/MainWindow.h"
#include "standin/app/Options.h"
#include "standin/app/Runs.h"
#include "standin/app/WindowSteps.h"
#include "standin/scenario/Scenario.h"
#include "standin/scenario/Session.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace standin {

namespace {

// Non-empty lines, trimmed, read one at a time.
class LineReader {
public:
    explicit LineReader(const QString& path) : m_file(path) {}

    bool Open() { return m_file.open(QIODevice::ReadOnly); }
    QString ErrorString() const { return m_file.errorString(); }
    // False at the end.
    bool Next(QByteArray& line)
    {
        // Trimming also strips a carriage return, so files with either line ending compare alike.
        // Blank lines are skipped, so an index counted over calls numbers the non-empty lines
        // only.
        while (!m_file.atEnd()) {
            line = m_file.readLine().trimmed();
            if (!line.isEmpty())
                return true;
        }
        return false;
    }

private:
    QFile m_file;
};

// Text that does not parse, a JSON array and a plain {} all come back as an empty object, so the
// caller cannot tell them apart and has to fall back on the raw bytes.
QJsonObject ParseLine(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

// Line-by-line comparison of JSON Lines, the trace read back from its streamed file; values are compared as
// JSON, so key order and spacing do not matter.
bool CompareTrace(Trace& trace, const QString& expectedPath, QString& report)
{
    LineReader expected(expectedPath);
    if (!expected.Open()) {
        report = QStringLiteral("cannot read the expected trace %1: %2").arg(expectedPath, expected.ErrorString());
        return false;
    }
    // The trace has to be finished before its file is opened below; lines still on their way to
    // the file could otherwise be missing from the comparison.
    if (!trace.Finish(report))
        return false;
    LineReader actual(trace.FilePath());
    if (!actual.Open()) {
        report = QStringLiteral("cannot read the trace back from %1: %2").arg(trace.FilePath(), actual.ErrorString());
        return false;
    }
    qint64 index = 0;
    QByteArray want;
    QByteArray made;
    for (;; ++index) {
        const bool wanted = expected.Next(want);
        const bool madeOne = actual.Next(made);
        if (!wanted && !madeOne)
            return true;
        if (wanted != madeOne) {
            // Here index lines have matched on both sides. With 3 matched and a fourth expected
            // line just read, the count starts at 4 and the loop adds those still unread; with the
            // expected file at its end it stays at 3.
            qint64 expectedCount = index + (wanted ? 1 : 0);
            while (expected.Next(want))
                ++expectedCount;
            report = QStringLiteral("the trace has %1 lines, the expected trace %2; first extra line:\n  %3")
                         .arg(trace.LineCount())
                         .arg(expectedCount)
                         .arg(madeOne ? QStringLiteral("actual:   ") + QString::fromUtf8(made)
                                      : QStringLiteral("expected: ") + QString::fromUtf8(want));
            return false;
        }
        const QJsonObject object = ParseLine(want);
        // Only a non-empty expected object is compared as JSON. For anything else the trimmed
        // bytes must be equal, since two unparsable lines would both yield empty objects and seem
        // the same.
        if (!object.isEmpty() ? object == ParseLine(made) : want == made)
            continue;
        const int step = trace.StepOfLine(index);
        report = QStringLiteral("line %1 differs (made %2):\n  expected: %3\n  actual:   %4")
                     .arg(index + 1)
                     .arg(step > 0 ? QStringLiteral("by step %1").arg(step) : QStringLiteral("before the first step"),
                          QString::fromUtf8(want), QString::fromUtf8(made));
        return false;
    }
}

} // namespace

// options.scriptPath must hold a value. The scene is replaced only after the scenario has been
// read, so on failure the session keeps the one it had.
bool PrepareScriptedRun(const Options& options, Session& session, Scenario& scenario, QString& error)
{
    StreamTrace(options, session.trace);
    if (!ReadScenario(*options.scriptPath, scenario, error))
        return false;
    session.ReplaceScene(scenario.scene);
    return true;
}

// The first failure settles the exit code: later steps change it only while it is kExitOk. A
// failed scenario still gets its screenshot and trace, but the comparison is made only when
// everything before it succeeded.
int RunScripted(const RunContext& run, const Scenario& scenario)
{
    const Options& options = run.options;
    int exitCode = kExitOk;
    WindowScenarioRunner runner(run.session, run.window, scenario.folder);
    // A signal from the terminal stops the scenario before its next step.
    const auto end = [&run](int signal) {
        run.session.End(QStringLiteral("ended by %1").arg(EndSignals::Name(signal)));
    };
    if (EndSignals* ends = EndSignals::Instance())
        QObject::connect(ends, &EndSignals::Arrived, &run.session, end);
    // A signal that came before the connection was made would not be delivered to it, so it is
    // looked for here once the connection stands.
    if (EndSignals::Received())
        end(EndSignals::Received());
    QString error;
    int failedStep = 0;
    QString failedKind;
    if (!runner.Run(scenario.steps, error, failedStep, failedKind)) {
        PrintError(QStringLiteral("%1: %2").arg(scenario.path, error));
        run.session.trace.AddError(error, failedStep, failedKind);
        exitCode = kExitScenarioFailed;
    }
    if (!SaveScreenshot(run) && exitCode == kExitOk)
        exitCode = kExitScenarioFailed;
    if (!WriteTrace(run.session.trace, options.tracePath) && exitCode == kExitOk)
        exitCode = kExitScenarioFailed;
    if (exitCode == kExitOk && options.expectPath) {
        QString report;
        if (!CompareTrace(run.session.trace, *options.expectPath, report)) {
            PrintError(
                QStringLiteral("%1: the trace differs from %2: %3").arg(scenario.path, *options.expectPath, report));
            exitCode = kExitTraceDiffers;
        }
    }
    // Closing the window, by hand or through a signal, ends the event loop; the exit code of the
    // run is returned unchanged after it.
    if (options.stay && HasDisplay() && qgetenv("QT_QPA_PLATFORM") != "offscreen" && !EndSignals::Received()) {
        if (EndSignals* ends = EndSignals::Instance())
            QObject::connect(ends, &EndSignals::Arrived, &run.window, &QWidget::close);
        QApplication::exec();
    }
    return exitCode;
}

} // namespace standin
