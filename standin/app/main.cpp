// zendral-standin: a stand-in for the Zendral host application. It loads the TQAutoHideMesh module the way the
// host does, docks its section beside a drawing of a simulated scene, and lets a person try the panel or a
// scenario file drive it without one, writing every host call to a trace.

#include "standin/app/MainWindow.h"
#include "standin/app/ModuleHost.h"
#include "standin/app/SceneView.h"
#include "standin/app/WindowSteps.h"
#include "standin/scenario/Scenario.h"
#include "standin/scenario/Session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#ifndef TQ_DEFAULT_MODULE_PATH
#define TQ_DEFAULT_MODULE_PATH "TQAutoHideMesh.so"
#endif

namespace {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitScenarioFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitModule = 3;
constexpr int kExitTraceDiffers = 4;

void PrintError(const QString& message)
{
    std::fprintf(stderr, "zendral-standin: %s\n", qPrintable(message));
}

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

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool ArgumentsAsk(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], option) == 0 || QByteArray(argv[i]).startsWith(QByteArray(option) + '='))
            return true;
    }
    return false;
}

bool WriteTrace(const standin::Trace& trace, const QString& path)
{
    if (path.isEmpty())
        return true;
    QString error;
    if (!trace.Write(path, error)) {
        PrintError(error);
        return false;
    }
    return true;
}

// Line-by-line comparison of JSON Lines; values are compared as JSON, so key order and spacing do not matter.
bool CompareTrace(const standin::Trace& trace, const QString& expectedPath, QString& report)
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
    const QVector<standin::Trace::Line>& actual = trace.Lines();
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

QSize ParseSize(const QString& text, bool& ok)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    ok = parts.size() == 2;
    const int width = ok ? parts[0].toInt(&ok) : 0;
    bool heightOk = false;
    const int height = ok ? parts[1].toInt(&heightOk) : 0;
    ok = ok && heightOk && width >= 320 && height >= 240 && width <= 8000 && height <= 8000;
    return QSize(width, height);
}

} // namespace

// Qt takes "-plugin"/"--plugin" for its own generic plug-ins and removes it from the arguments, so the module's
// path is taken out before QApplication sees the command line.
QString TakePluginArgument(int& argc, char** argv, bool& given, bool& missingValue)
{
    QString value;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--plugin" || arg == "-plugin") {
            given = true;
            if (i + 1 < argc)
                value = QString::fromLocal8Bit(argv[++i]);
            else
                missingValue = true;
            continue;
        }
        if (arg.startsWith("--plugin=") || arg.startsWith("-plugin=")) {
            given = true;
            value = QString::fromLocal8Bit(arg.mid(arg.indexOf('=') + 1));
            continue;
        }
        argv[out++] = argv[i];
    }
    argc = out;
    argv[argc] = nullptr;
    return value;
}

int main(int argc, char** argv)
{
    bool pluginGiven = false;
    bool pluginMissing = false;
    const QString pluginArgument = TakePluginArgument(argc, argv, pluginGiven, pluginMissing);
    const bool headlessJob = ArgumentsAsk(argc, argv, "--script") || ArgumentsAsk(argc, argv, "--screenshot") ||
                             ArgumentsAsk(argc, argv, "--help") || ArgumentsAsk(argc, argv, "-h") ||
                             ArgumentsAsk(argc, argv, "--version") || ArgumentsAsk(argc, argv, "--print-sample-scene");
    // A scenario needs no person: without a display it runs offscreen.
    if (!HasDisplay()) {
        if (!headlessJob) {
            PrintError(QStringLiteral("no display (DISPLAY and WAYLAND_DISPLAY are unset). Run a scenario with "
                                      "--script FILE, or set QT_QPA_PLATFORM=offscreen."));
            return kExitUsage;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        g_defaultHandler = qInstallMessageHandler(DropPlatformNoise);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zendral-standin"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setOrganizationName(QStringLiteral("TQAutoHideMesh"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in host application: loads the TQAutoHideMesh module, docks its section next to a "
                       "simulated scene, and runs scenarios."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption pluginOption(QStringLiteral("plugin"), QStringLiteral("The module to load."),
                                          QStringLiteral("PATH"), QStringLiteral(TQ_DEFAULT_MODULE_PATH));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("The data folder handed to Initialize (default: a fresh "
                                                       "temporary folder)."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption sceneOption(QStringLiteral("scene"),
                                         QStringLiteral("A scene file to start with (default: the sample scene)."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption scriptOption(QStringLiteral("script"),
                                          QStringLiteral("Run a scenario file without a person, then quit."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption traceOption(QStringLiteral("trace"),
                                         QStringLiteral("Write the host calls and dumps as JSON Lines."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the window as PNG after the scenario (or at start without one), then quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption expectOption(QStringLiteral("expect"),
                                          QStringLiteral("Compare the trace with this expected trace; exit 4 when "
                                                         "they differ."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size (default 1600x1000)."),
                                        QStringLiteral("WxH"), QStringLiteral("1600x1000"));
    const QCommandLineOption stayOption(QStringLiteral("stay"),
                                        QStringLiteral("Keep the window open after the scenario."));
    const QCommandLineOption printSampleOption(QStringLiteral("print-sample-scene"),
                                               QStringLiteral("Print the built-in sample scene and quit."));
    parser.addOptions({pluginOption, dataOption, sceneOption, scriptOption, traceOption, screenshotOption, expectOption,
                       sizeOption, stayOption, printSampleOption});
    parser.process(app);
    if (pluginMissing) {
        PrintError(QStringLiteral("--plugin needs the module's path"));
        return kExitUsage;
    }
    const QString pluginPath = pluginGiven ? pluginArgument : parser.value(pluginOption);

    if (parser.isSet(printSampleOption)) {
        std::fputs(standin::SampleSceneText().constData(), stdout);
        return kExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        PrintError(QStringLiteral("unexpected argument %1 (see --help)").arg(parser.positionalArguments().first()));
        return kExitUsage;
    }
    if (parser.isSet(scriptOption) && parser.isSet(sceneOption)) {
        PrintError(QStringLiteral("--scene and --script exclude each other: a scenario names its own scene"));
        return kExitUsage;
    }
    if (parser.isSet(expectOption) && !parser.isSet(scriptOption)) {
        PrintError(QStringLiteral("--expect needs --script"));
        return kExitUsage;
    }
    bool sizeOk = false;
    const QSize windowSize = ParseSize(parser.value(sizeOption), sizeOk);
    if (!sizeOk) {
        PrintError(QStringLiteral("--size wants WIDTHxHEIGHT, e.g. 1600x1000"));
        return kExitUsage;
    }
    const QString tracePath = parser.value(traceOption);
    const bool scripted = parser.isSet(scriptOption);

    standin::Session session;
    const auto failEarly = [&](const QString& message, int code) {
        PrintError(message);
        session.trace.AddError(message, 0, QString());
        WriteTrace(session.trace, tracePath);
        return code;
    };

    // The scene: the scenario's, the one named, or the sample.
    standin::Scenario scenario;
    QString error;
    if (scripted) {
        if (!standin::ReadScenario(parser.value(scriptOption), scenario, error))
            return failEarly(error, kExitScenarioFailed);
        session.ReplaceScene(scenario.scene);
    } else {
        standin::SceneDocument document;
        const bool loaded = parser.isSet(sceneOption)
                                ? standin::LoadSceneFile(parser.value(sceneOption), document, error)
                                : standin::LoadSampleScene(document, error);
        if (!loaded)
            return failEarly(error, kExitUsage);
        session.ReplaceScene(document);
    }

    QTemporaryDir temporaryData;
    QString dataFolder = parser.value(dataOption);
    if (dataFolder.isEmpty()) {
        if (!temporaryData.isValid())
            return failEarly(QStringLiteral("cannot create a temporary data folder"), kExitUsage);
        dataFolder = temporaryData.path();
    } else if (!QDir().mkpath(dataFolder)) {
        return failEarly(QStringLiteral("cannot create the data folder %1").arg(dataFolder), kExitUsage);
    }

    standin::MainWindow window(session);
    window.resize(windowSize);

    standin::ModuleHost module;
    if (!module.Load(pluginPath, error) || !module.Start(QDir(dataFolder).absolutePath(), &session.host, error))
        return failEarly(error, kExitModule);
    window.DockSection(module.Section());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return failEarly(QStringLiteral("the window was not shown"), kExitUsage);
    window.SyncNow();

    int exitCode = kExitOk;
    const auto saveScreenshot = [&]() {
        if (!parser.isSet(screenshotOption))
            return true;
        QCoreApplication::processEvents();
        const QString path = parser.value(screenshotOption);
        if (!window.grab().save(path, "PNG")) {
            PrintError(QStringLiteral("cannot write the screenshot %1").arg(path));
            return false;
        }
        return true;
    };

    if (scripted) {
        standin::WindowScenarioRunner runner(session, window, scenario.folder);
        int failedStep = 0;
        QString failedKind;
        if (!runner.Run(scenario.steps, error, failedStep, failedKind)) {
            PrintError(QStringLiteral("%1: %2").arg(scenario.path, error));
            session.trace.AddError(error, failedStep, failedKind);
            exitCode = kExitScenarioFailed;
        }
        if (!saveScreenshot() && exitCode == kExitOk)
            exitCode = kExitScenarioFailed;
        if (!WriteTrace(session.trace, tracePath) && exitCode == kExitOk)
            exitCode = kExitScenarioFailed;
        if (exitCode == kExitOk && parser.isSet(expectOption)) {
            QString report;
            if (!CompareTrace(session.trace, parser.value(expectOption), report)) {
                PrintError(QStringLiteral("%1: the trace differs from %2: %3")
                               .arg(scenario.path, parser.value(expectOption), report));
                exitCode = kExitTraceDiffers;
            }
        }
        if (parser.isSet(stayOption) && HasDisplay() && qgetenv("QT_QPA_PLATFORM") != "offscreen")
            app.exec();
    } else if (parser.isSet(screenshotOption)) {
        // The window as a person finds it at start.
        session.LoadFile(ZD::FT_Project);
        window.SyncNow();
        if (!saveScreenshot())
            exitCode = kExitUsage;
        WriteTrace(session.trace, tracePath);
    } else {
        // As a host opening the file it was started with.
        QTimer::singleShot(0, &session, [&session] { session.LoadFile(ZD::FT_Project); });
        app.exec();
        WriteTrace(session.trace, tracePath);
    }

    // The host's end: no more calls are traced, the module is finalised and its section deleted first.
    session.Detach();
    module.Shutdown();
    return exitCode;
}
