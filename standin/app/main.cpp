// zendral-standin: a stand-in for the Zendral host application. It loads the TQAutoHideMesh module the way the
// host does, docks its section beside a drawing of a simulated scene, and lets a person try the panel or a
// scenario file drive it without one, writing every host call to a trace.

#include "standin/app/Look.h"
#include "standin/app/MainWindow.h"
#include "standin/app/ModuleHost.h"
#include "standin/app/Options.h"
#include "standin/app/Runs.h"
#include "standin/scenario/Scenario.h"
#include "standin/scenario/Session.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// The offscreen platform reports what it lacks (size hints, a runtime folder) as warnings; they say nothing about
// the module or the scene. Everything else reaches stderr as usual.
QtMessageHandler g_defaultHandler = nullptr;

void DropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("This plugin does not support ")) ||
                                 message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int RunApplication(int argc, char** argv)
{
    using namespace standin;

    const PluginArgument plugin = TakePluginArgument(argc, argv);
    // The command line is read before the display is asked for, so a bad one gets its usage line either way;
    // without a display the application runs offscreen and refuses a person's run below.
    const DisplayFound display = FindDisplay();
    if (!display.usable)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        g_defaultHandler = qInstallMessageHandler(DropPlatformNoise);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zendral-standin"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setOrganizationName(QStringLiteral("TQAutoHideMesh"));
    // From here on a signal from the terminal ends the run with its files written (EndSignals).
    EndSignals ends;

    Options options;
    if (const std::optional<int> ended = ParseOptions(app, plugin, options))
        return *ended;
    ApplyLook(app, options.light ? Look::Light : Look::Dark);
    if (!display.usable && NeedsPerson(options))
        return UsageError(NoDisplayMessage(options, display.problem));
    // No person sees an offscreen window, so nobody could do what would be recorded.
    if (!options.recordPath.isEmpty() && qgetenv("QT_QPA_PLATFORM") == "offscreen")
        return UsageError(NoDisplayMessage(options, QStringLiteral("QT_QPA_PLATFORM=offscreen shows it to no one")));
    if (display.unreachable)
        PrintError(display.problem + QStringLiteral(": running offscreen"));
    if (options.outputFolder)
        std::printf("%s\n", qPrintable(RunDescription(options)));
    const bool scripted = options.scriptPath.has_value();

    Session session;
    const auto failEarly = [&](const QString& message, int code) {
        PrintError(message);
        session.trace.AddError(message, 0, QString());
        WriteTrace(session.trace, options.tracePath);
        return code;
    };

    // The scene: the scenario's, the one named, or the sample.
    Scenario scenario;
    QString error;
    if (scripted ? !PrepareScriptedRun(options, session, scenario, error)
                 : !PrepareInteractiveRun(options, session, error))
        return failEarly(error, kExitScenarioFailed);

    QTemporaryDir temporaryData;
    QString dataFolder = options.dataFolder;
    if (dataFolder.isEmpty()) {
        if (!temporaryData.isValid())
            return failEarly(QStringLiteral("cannot create a temporary data folder"), kExitUsage);
        dataFolder = temporaryData.path();
    } else if (!QDir().mkpath(dataFolder)) {
        return failEarly(QStringLiteral("cannot create the data folder %1").arg(dataFolder), kExitUsage);
    }

    MainWindow window(session);

    ModuleHost module;
    if (!module.Load(options.pluginPath, error) || !module.Start(QDir(dataFolder).absolutePath(), &session.host, error))
        return failEarly(error, kExitModule);
    // The module keeps going with an empty panel; a run that no person watches stops on it.
    if (!module.FormProblem().isEmpty()) {
        if (!NeedsPerson(options))
            return failEarly(module.FormProblem(), kExitModule);
        PrintError(module.FormProblem());
        window.ShowPanelProblem(module.FormProblem());
    }
    window.DockSection(module.Section());
    const QSize smallest = SmallestWindowSize(window);
    if (const std::optional<int> refused = RefuseSmallerThan(options.windowSize, smallest))
        return *refused;
    window.resize(options.windowSizeGiven ? options.windowSize : DefaultWindowSize(options.windowSize, smallest));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return failEarly(QStringLiteral("the window was not shown"), kExitUsage);
    if (!options.windowSizeGiven)
        KeepFrameOnScreen(window, smallest);
    window.SyncNow();

    const RunContext run{options, session, window};
    const int exitCode = scripted ? RunScripted(run, scenario) : RunInteractive(run);

    // The host's end: no more calls are traced, the module is finalised and its section deleted first.
    session.Detach();
    module.Shutdown();
    if (options.outputFolder)
        ReportOutputs(options);
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    const int exitCode = RunApplication(argc, argv);
    // Everything is written and torn down: a run a signal ended ends by that signal.
    standin::EndSignals::EndBySignal();
    return exitCode;
}
