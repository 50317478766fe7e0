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

// Line-by-line comparison of JSON Lines; values are compared as JSON, so key order and spacing do not matter.
bool CompareTrace(const Trace& trace, const QString& expectedPath, QString& report)
{
    QFile file(expectedPath);
    if (!file.open(QIODevice::ReadOnly)) {
        report = QStringLiteral("cannot read the expected trace %1: %2").arg(expectedPath, file.errorString());
        return false;
    }
    QList<QByteArray> expected;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            expected.append(line.trimmed());
    }
    const QVector<Trace::Line>& actual = trace.Lines();
    const auto parse = [](const QByteArray& text) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
    };
    const int common = std::min(static_cast<int>(expected.size()), static_cast<int>(actual.size()));
    for (int i = 0; i < common; ++i) {
        const QJsonObject want = parse(expected[i]);
        if (!want.isEmpty() && want == parse(actual[i].text))
            continue;
        if (want.isEmpty() && expected[i] == actual[i].text)
            continue;
        report = QStringLiteral("line %1 differs (made %2):\n  expected: %3\n  actual:   %4")
                     .arg(i + 1)
                     .arg(actual[i].step > 0 ? QStringLiteral("by step %1").arg(actual[i].step)
                                             : QStringLiteral("before the first step"),
                          QString::fromUtf8(expected[i]), QString::fromUtf8(actual[i].text));
        return false;
    }
    if (expected.size() != actual.size()) {
        report = QStringLiteral("the trace has %1 lines, the expected trace %2; first extra line:\n  %3")
                     .arg(actual.size())
                     .arg(expected.size())
                     .arg(actual.size() > expected.size()
                              ? QStringLiteral("actual:   ") + QString::fromUtf8(actual[common].text)
                              : QStringLiteral("expected: ") + QString::fromUtf8(expected[common]));
        return false;
    }
    return true;
}

} // namespace

bool PrepareScriptedRun(const Options& options, Session& session, Scenario& scenario, QString& error)
{
    if (!ReadScenario(*options.scriptPath, scenario, error))
        return false;
    session.ReplaceScene(scenario.scene);
    return true;
}

int RunScripted(const RunContext& run, const Scenario& scenario)
{
    const Options& options = run.options;
    int exitCode = kExitOk;
    WindowScenarioRunner runner(run.session, run.window, scenario.folder);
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
    if (options.stay && HasDisplay() && qgetenv("QT_QPA_PLATFORM") != "offscreen")
        QApplication::exec();
    return exitCode;
}

} // namespace standin
