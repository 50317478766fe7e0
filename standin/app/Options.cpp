#include "standin/app/Options.h"

#include "standin/scenario/SceneDocument.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#ifndef TQ_DEFAULT_MODULE_PATH
#define TQ_DEFAULT_MODULE_PATH "TQAutoHideMesh.so"
#endif

namespace standin {

namespace {

bool ArgumentsAsk(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], option) == 0 || QByteArray(argv[i]).startsWith(QByteArray(option) + '='))
            return true;
    }
    return false;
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

std::optional<QString> ValueIfSet(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    if (!parser.isSet(option))
        return std::nullopt;
    return parser.value(option);
}

} // namespace

void PrintError(const QString& message)
{
    std::fprintf(stderr, "zendral-standin: %s\n", qPrintable(message));
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

PluginArgument TakePluginArgument(int& argc, char** argv)
{
    PluginArgument plugin;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--plugin" || arg == "-plugin") {
            plugin.given = true;
            if (i + 1 < argc)
                plugin.value = QString::fromLocal8Bit(argv[++i]);
            else
                plugin.missingValue = true;
            continue;
        }
        if (arg.startsWith("--plugin=") || arg.startsWith("-plugin=")) {
            plugin.given = true;
            plugin.value = QString::fromLocal8Bit(arg.mid(arg.indexOf('=') + 1));
            continue;
        }
        argv[out++] = argv[i];
    }
    argc = out;
    argv[argc] = nullptr;
    return plugin;
}

bool NeedsNoPerson(int argc, char** argv)
{
    return ArgumentsAsk(argc, argv, "--script") || ArgumentsAsk(argc, argv, "--screenshot") ||
           ArgumentsAsk(argc, argv, "--help") || ArgumentsAsk(argc, argv, "-h") ||
           ArgumentsAsk(argc, argv, "--version") || ArgumentsAsk(argc, argv, "--print-sample-scene");
}

std::optional<int> ParseOptions(QCoreApplication& app, const PluginArgument& plugin, Options& options)
{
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
    const QCommandLineOption recordOption(
        QStringLiteral("record"),
        QStringLiteral("Write the person's session as a scenario that replays it, when the window closes."),
        QStringLiteral("FILE"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size (default 1600x1000)."),
                                        QStringLiteral("WxH"), QStringLiteral("1600x1000"));
    const QCommandLineOption stayOption(QStringLiteral("stay"),
                                        QStringLiteral("Keep the window open after the scenario."));
    const QCommandLineOption printSampleOption(QStringLiteral("print-sample-scene"),
                                               QStringLiteral("Print the built-in sample scene and quit."));
    parser.addOptions({pluginOption, dataOption, sceneOption, scriptOption, traceOption, screenshotOption, expectOption,
                       recordOption, sizeOption, stayOption, printSampleOption});
    parser.process(app);
    if (plugin.missingValue) {
        PrintError(QStringLiteral("--plugin needs the module's path"));
        return kExitUsage;
    }
    options.pluginPath = plugin.given ? plugin.value : parser.value(pluginOption);

    if (parser.isSet(printSampleOption)) {
        std::fputs(SampleSceneText().constData(), stdout);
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
    if (parser.isSet(recordOption) && parser.isSet(scriptOption)) {
        PrintError(QStringLiteral("--record records a person's session, not a scenario (--script)"));
        return kExitUsage;
    }
    bool sizeOk = false;
    options.windowSize = ParseSize(parser.value(sizeOption), sizeOk);
    if (!sizeOk) {
        PrintError(QStringLiteral("--size wants WIDTHxHEIGHT, e.g. 1600x1000"));
        return kExitUsage;
    }
    options.dataFolder = parser.value(dataOption);
    options.scenePath = ValueIfSet(parser, sceneOption);
    options.scriptPath = ValueIfSet(parser, scriptOption);
    options.tracePath = parser.value(traceOption);
    options.screenshotPath = ValueIfSet(parser, screenshotOption);
    options.expectPath = ValueIfSet(parser, expectOption);
    options.recordPath = parser.value(recordOption);
    options.stay = parser.isSet(stayOption);
    return std::nullopt;
}

} // namespace standin
