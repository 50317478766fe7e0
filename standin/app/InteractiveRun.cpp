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

namespace standin {

bool PrepareInteractiveRun(const Options& options, Session& session, QString& error)
{
    SceneDocument document;
    const bool loaded =
        options.scenePath ? LoadSceneFile(*options.scenePath, document, error) : LoadSampleScene(document, error);
    if (!loaded)
        return false;
    session.ReplaceScene(document);
    return true;
}

int RunInteractive(const RunContext& run)
{
    int exitCode = kExitOk;
    std::unique_ptr<Recorder> recorder;
    if (!run.options.recordPath.isEmpty())
        recorder = std::make_unique<Recorder>(run.window, run.session, Recorder::SceneValue(run.session.document));
    const auto writeRecording = [&] {
        QString error;
        if (recorder && !recorder->Write(run.options.recordPath, error)) {
            PrintError(error);
            return false;
        }
        if (recorder && !recorder->Unrecorded().isEmpty())
            PrintError(QStringLiteral("the recording %1 leaves out: %2")
                           .arg(run.options.recordPath, recorder->Unrecorded().join(QStringLiteral("; "))));
        return true;
    };
    if (run.options.screenshotPath) {
        // The window as a person finds it at start.
        run.session.LoadFile(ZD::FT_Project);
        run.window.SyncNow();
        if (!SaveScreenshot(run) || !writeRecording())
            exitCode = kExitUsage;
        WriteTrace(run.session.trace, run.options.tracePath);
        return exitCode;
    }
    // As a host opening the file it was started with.
    Session& session = run.session;
    QTimer::singleShot(0, &session, [&session] { session.LoadFile(ZD::FT_Project); });
    QApplication::exec();
    if (!writeRecording())
        exitCode = kExitUsage;
    WriteTrace(session.trace, run.options.tracePath);
    return exitCode;
}

} // namespace standin
