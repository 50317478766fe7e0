// The window for a person, or as a person finds it at start.

#include "standin/app/MainWindow.h"
#include "standin/app/Options.h"
#include "standin/app/Recorder.h"
#include "standin/app/Runs.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/scenario/Session.h"

#include <QApplication>
#include <QTimer>

#include <memory>
#include <utility>

namespace standin {

bool PrepareInteractiveRun(const Options& options, Session& session, QString& error)
{
    StreamTrace(options, session.trace);
    SceneDocument document;
    const bool loaded =
        options.scenePath ? LoadSceneFile(*options.scenePath, document, error) : LoadSampleScene(document, error);
    if (!loaded)
        return false;
    session.ReplaceScene(std::move(document));
    return true;
}

int RunInteractive(const RunContext& run)
{
    int exitCode = kExitOk;
    if (run.options.screenshotPath) {
        // The window as a person finds it at start.
        run.session.LoadFile(ZD::FT_Project);
        run.window.SyncNow();
        // A file that cannot be written fails the run as it does a scenario's.
        if (!SaveScreenshot(run))
            exitCode = kExitScenarioFailed;
        if (!WriteTrace(run.session.trace, run.options.tracePath))
            exitCode = kExitScenarioFailed;
        return exitCode;
    }
    // As a host opening the file it was started with.
    Session& session = run.session;
    std::unique_ptr<Recorder> recorder;
    if (!run.options.recordPath.isEmpty())
        recorder = std::make_unique<Recorder>(run.window, session, Recorder::SceneValue(session.document));
    QTimer::singleShot(0, &session, [&session] { session.LoadFile(ZD::FT_Project); });
    // A signal from the terminal closes the window as a person does, after the file is loaded.
    MainWindow& window = run.window;
    const auto close = [&window] {
        QTimer::singleShot(0, &window, [&window] {
            window.close();
            QCoreApplication::quit();
        });
    };
    if (EndSignals* ends = EndSignals::Instance())
        QObject::connect(ends, &EndSignals::Arrived, &window, close);
    if (EndSignals::Received())
        close();
    QApplication::exec();
    if (recorder) {
        QString error;
        // A recording that cannot be written fails the run as a trace does.
        if (!recorder->Write(run.options.recordPath, error)) {
            PrintError(error);
            exitCode = kExitScenarioFailed;
        } else if (!recorder->Unrecorded().isEmpty()) {
            PrintError(QStringLiteral("the recording %1 leaves out: %2")
                           .arg(run.options.recordPath, recorder->Unrecorded().join(QStringLiteral("; "))));
        }
    }
    if (!WriteTrace(session.trace, run.options.tracePath))
        exitCode = kExitScenarioFailed;
    return exitCode;
}

} // namespace standin
