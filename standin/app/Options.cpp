/*
 * Turns the command line and the environment into an Options value, or into an exit code with a
 * message on stderr. TakePluginArgument works on the raw argv before the Qt application is made;
 * ParseOptions then reads what the application has left and merges the plug-in argument back in.
 * The remaining functions answer questions about the finished options: whether a person is needed,
 * whether a display can be used, what to tell the user. Where a function returns an optional int,
 * no value means carry on and a number means quit with that code.
 */
#include "standin/app/Options.h"

#include "standin/scenario/SceneDocument.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QRegularExpression>

#include <cstdio>

#ifndef TQ_DEFAULT_MODULE_PATH
// Used when the build defines no path of its own. It is pasted into QStringLiteral, so a
// replacement has to be a string literal as well.
#define TQ_DEFAULT_MODULE_PATH "TQAutoHideMesh.so"
#endif

namespace standin {

namespace {

// Limit for each side of --size, itself still allowed: 8000 passes, 8001 is refused.
constexpr int kLargestSide = 8000;

const char* const kUsageLine =
    "usage: zendral-standin [--scene FILE | --script FILE [--expect FILE]] [--trace FILE] [--screenshot FILE.png] "
    "[--output DIR] [--size WIDTHxHEIGHT] [--plugin PATH] [--data DIR] [--record FILE] [--stay] [--light] "
    "[--lang CODE] (--help explains each)";

// WIDTHxHEIGHT in pixels, each side at least 1.
bool ParseSize(const QString& text, QSize& size)
{
    // Nine digits at most keep both numbers within int, so toInt() cannot overflow: 999999999
    // still fits. A text such as 0x600 matches the pattern and is turned down only by the check
    // for at least 1, after size has been written, so callers must not use size when the result is
    // false.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})[xX]([0-9]{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() >= 1 && size.height() >= 1;
}

QString SizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Whether the X display answers, asked as Qt's xcb platform asks (through libxcb, loaded only for this).
bool XDisplayAnswers(const QByteArray& name)
{
    // Looked up at run time, so the program itself needs neither the libxcb headers nor a link to
    // it; the connection is passed around as a plain void pointer for the same reason. The 1 is
    // the library's major version, which on Linux finds libxcb.so.1.
    QLibrary xcb(QStringLiteral("xcb"), 1);
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    // Without libxcb Qt cannot reach an X display either.
    if (!connect || !hasError || !disconnect)
        return false;
    void* connection = connect(name.constData(), nullptr);
    // xcb_connect hands back an object even when the connection failed, so a non-null pointer
    // proves nothing and the error state has to be asked for.
    const bool answers = connection && hasError(connection) == 0;
    // A connection that failed is still freed by its disconnect.
    if (connection)
        disconnect(connection);
    return answers;
}

// Keeps an option that was not given apart from one given with an empty value: without --scene the
// result is empty, with --scene "" it holds an empty string.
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

// Returns the exit code so that a caller can report and leave in one return statement.
int UsageError(const QString& message)
{
    PrintError(message);
    std::fprintf(stderr, "%s\n", kUsageLine);
    return kExitUsage;
}

// Looks only at whether the variables are set and not empty; nothing is contacted. A
// QT_QPA_PLATFORM of offscreen counts as a display here, since Qt can then open windows without a
// screen.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

DisplayFound FindDisplay()
{
    DisplayFound found;
    if (!HasDisplay()) {
        found.problem = QStringLiteral("DISPLAY and WAYLAND_DISPLAY are unset");
        return found;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x = qgetenv("DISPLAY");
    // Qt goes to the X display when no other platform is chosen, or xcb is.
    const bool toX = platform.isEmpty() ? !x.isEmpty() : platform == "xcb" || platform.startsWith("xcb:");
    if (toX && !XDisplayAnswers(x)) {
        found.problem =
            QStringLiteral("the X display \"%1\" (DISPLAY) cannot be reached").arg(QString::fromLocal8Bit(x));
        found.unreachable = true;
        return found;
    }
    found.usable = true;
    return found;
}

// Has to run before the Qt GUI application is constructed, because that knows a -plugin option of
// its own and would take the argument for itself. The array is compacted in place: prog --plugin
// a.so --stay becomes prog --stay, with argc going from 4 to 2. When the option is repeated, the
// last value counts.
PluginArgument TakePluginArgument(int& argc, char** argv)
{
    PluginArgument plugin;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--plugin" || arg == "-plugin") {
            plugin.given = true;
            // The next argument is taken whatever it looks like, so --plugin --stay names a module
            // called --stay. Only an option at the very end lacks its value, and ParseOptions
            // reports that later.
            if (i + 1 < argc)
                plugin.value = QString::fromLocal8Bit(argv[++i]);
            else
                plugin.missingValue = true;
            continue;
        }
        if (arg.startsWith("--plugin=") || arg.startsWith("-plugin=")) {
            plugin.given = true;
            // Split at the first equals sign, so a path may contain more of them: --plugin=a=b.so
            // gives a=b.so.
            plugin.value = QString::fromLocal8Bit(arg.mid(arg.indexOf('=') + 1));
            continue;
        }
        // The write position never passes the read position, so no argument is overwritten before
        // it was looked at.
        argv[out++] = argv[i];
    }
    argc = out;
    // Keeps argv ending in a null pointer, as C and C++ promise for main.
    argv[argc] = nullptr;
    return plugin;
}

// Checks run from the general to the particular and the first failure ends the parse, so options
// may be partly filled when a number comes back. Besides filling options it can change the
// process's default locale and create the output folder.
std::optional<int> ParseOptions(QCoreApplication& app, const PluginArgument& plugin, Options& options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in host application: loads the TQAutoHideMesh module, docks its section next to a "
                       "simulated scene, and runs scenarios."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    // Declared although TakePluginArgument has already removed it from the arguments: the help
    // text lists it, and its default value is the path used when none was given.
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
    const QCommandLineOption outputOption(
        QStringLiteral("output"),
        QStringLiteral("Save the screenshot and the trace in DIR, named after the scenario or the scene file "
                       "(NAME.png, NAME.trace.jsonl), then quit; --screenshot and --trace name their own files."),
        QStringLiteral("DIR"));
    const QCommandLineOption expectOption(QStringLiteral("expect"),
                                          QStringLiteral("Compare the trace with this expected trace; exit 4 when "
                                                         "they differ."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption recordOption(
        QStringLiteral("record"),
        QStringLiteral("Write the person's session as a scenario that replays it, when the window closes."),
        QStringLiteral("FILE"));
    const QCommandLineOption sizeOption(
        QStringLiteral("size"),
        QStringLiteral("Window size in logical pixels (default 1600x1000, or the screen's available area when that "
                       "is smaller); a size smaller than the window can be drawn is refused with the smallest it can."),
        QStringLiteral("WIDTHxHEIGHT"), QStringLiteral("1600x1000"));
    const QCommandLineOption stayOption(QStringLiteral("stay"),
                                        QStringLiteral("Keep the window open after the scenario."));
    const QCommandLineOption lightOption(
        QStringLiteral("light"),
        QStringLiteral("The platform's light look instead of the dark one of 3D hosts (also in screenshots)."));
    const QCommandLineOption langOption(
        QStringLiteral("lang"),
        QStringLiteral("The host's language, e.g. de, fr, ja or zh_CN (default: the system's, from LANGUAGE and LANG); "
                       "the module shows its panel in it when it has a translation, else in English."),
        QStringLiteral("CODE"));
    const QCommandLineOption printSampleOption(QStringLiteral("print-sample-scene"),
                                               QStringLiteral("Print the built-in sample scene and quit."));
    parser.addOptions({pluginOption, dataOption, sceneOption, scriptOption, traceOption, screenshotOption, outputOption,
                       expectOption, recordOption, sizeOption, stayOption, lightOption, langOption, printSampleOption});
    // parse() rather than process(): a bad command line ends with the usage line and exit 2, not Qt's exit 1.
    if (!parser.parse(app.arguments()))
        return UsageError(parser.errorText());
    // showHelp and showVersion end the process and do not return. Standing before the other
    // checks, they still answer when the rest of the line is incomplete, as in --help --plugin.
    if (parser.isSet(helpOption))
        parser.showHelp(kExitOk);
    if (parser.isSet(versionOption))
        parser.showVersion();
    if (plugin.missingValue)
        return UsageError(QStringLiteral("--plugin needs the module's path"));
    options.pluginPath = plugin.given ? plugin.value : parser.value(pluginOption);

    if (!parser.positionalArguments().isEmpty())
        return UsageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    if (parser.isSet(printSampleOption)) {
        std::fputs(SampleSceneText().constData(), stdout);
        return kExitOk;
    }
    if (parser.isSet(scriptOption) && parser.isSet(sceneOption))
        return UsageError(QStringLiteral("--scene and --script exclude each other: a scenario names its own scene"));
    if (parser.isSet(expectOption) && !parser.isSet(scriptOption))
        return UsageError(QStringLiteral("--expect needs --script"));
    const QString sizeText = parser.value(sizeOption);
    // The parser supplies 1600x1000 when the option is absent, so the size alone cannot show
    // whether the user asked for it; this flag does.
    options.windowSizeGiven = parser.isSet(sizeOption);
    if (!ParseSize(sizeText, options.windowSize))
        return UsageError(
            QStringLiteral("--size wants WIDTHxHEIGHT in logical pixels, e.g. 1600x1000, not \"%1\"").arg(sizeText));
    if (options.windowSize.width() > kLargestSide || options.windowSize.height() > kLargestSide)
        return UsageError(QStringLiteral("--size %1 is larger than the largest window drawn, %2x%2")
                              .arg(SizeText(options.windowSize))
                              .arg(kLargestSide));
    if (parser.isSet(recordOption)) {
        if (parser.isSet(scriptOption))
            return UsageError(QStringLiteral("--record records a person's session, not a scenario (--script)"));
        if (parser.isSet(screenshotOption) || parser.isSet(outputOption))
            return UsageError(QStringLiteral("--record records a person's session; --screenshot and --output end "
                                             "the run at start"));
        // Checked now, not when the window closes with the session in it.
        const QFileInfo record(parser.value(recordOption));
        // The file itself need not exist, and one that does is accepted; only an empty name, a
        // folder, or a file whose parent folder is absent is refused.
        if (parser.value(recordOption).isEmpty() || record.isDir() || !record.absoluteDir().exists())
            return UsageError(QStringLiteral("--record needs a file in a folder that exists, not \"%1\"")
                                  .arg(parser.value(recordOption)));
    }
    if (parser.isSet(langOption)) {
        // Set before the module loads: it picks its translation from QLocale() when it starts.
        const QString code = parser.value(langOption);
        const QLocale language(code);
        // QLocale falls back to the C locale for a code it does not know, so getting C back means
        // the code was not recognised, unless C is what was asked for.
        if (code.isEmpty() || (language.language() == QLocale::C && code != QLatin1String("C")))
            return UsageError(
                QStringLiteral("--lang wants a language code such as de, fr, ja or zh_CN, not \"%1\"").arg(code));
        QLocale::setDefault(language);
    }
    options.dataFolder = parser.value(dataOption);
    options.scenePath = ValueIfSet(parser, sceneOption);
    options.scriptPath = ValueIfSet(parser, scriptOption);
    options.tracePath = parser.value(traceOption);
    options.screenshotPath = ValueIfSet(parser, screenshotOption);
    options.expectPath = ValueIfSet(parser, expectOption);
    options.recordPath = parser.value(recordOption);
    options.outputFolder = ValueIfSet(parser, outputOption);
    options.stay = parser.isSet(stayOption);
    options.light = parser.isSet(lightOption);

    if (options.outputFolder) {
        const QDir folder(*options.outputFolder);
        // The empty name is tested separately because QDir reads it as the current folder, for
        // which mkpath would succeed. A folder that already exists is fine.
        if (options.outputFolder->isEmpty() || !QDir().mkpath(folder.path()))
            return UsageError(QStringLiteral("cannot create the output folder \"%1\"").arg(*options.outputFolder));
        // Named after the file the run starts from; the sample scene has a name of its own.
        const std::optional<QString>& source = options.scriptPath ? options.scriptPath : options.scenePath;
        // Only the last suffix goes: runs/walk.v2.json gives walk.v2.png and walk.v2.trace.jsonl.
        const QString name = source ? QFileInfo(*source).completeBaseName() : QStringLiteral("sample-scene");
        // Filling in the screenshot path also makes NeedsPerson answer false, so --output alone is
        // enough for a run without a person.
        if (!options.screenshotPath)
            options.screenshotPath = folder.absoluteFilePath(name + QStringLiteral(".png"));
        if (options.tracePath.isEmpty())
            options.tracePath = folder.absoluteFilePath(name + QStringLiteral(".trace.jsonl"));
    }
    return std::nullopt;
}

// Meaningful only after ParseOptions, which turns --output into a screenshot path. A trace or a
// record file makes no difference here.
bool NeedsPerson(const Options& options)
{
    return !options.scriptPath && !options.screenshotPath;
}

QString NoDisplayMessage(const Options& options, const QString& problem)
{
    // Recording gets its own message because the advice below would not help: ParseOptions refuses
    // --record together with --script, --screenshot or --output.
    if (!options.recordPath.isEmpty())
        return QStringLiteral("--record records what a person does in the window, and the window needs a display: %1")
            .arg(problem);
    return QStringLiteral("no display: %1. Run a scenario with --script FILE, or save a screenshot with --screenshot "
                          "FILE.png or --output DIR; these run offscreen by themselves. QT_QPA_PLATFORM=offscreen "
                          "opens the window where no person sees it, so that run too needs --script, --screenshot or "
                          "--output to end.")
        .arg(problem);
}

QString RunDescription(const Options& options)
{
    const bool offscreen = qgetenv("QT_QPA_PLATFORM") == "offscreen";
    const QString where = offscreen ? QStringLiteral(" offscreen") : QString();
    // Both texts go into a single arg() call, so a file name that happens to contain %2 is left as
    // it is. Two chained calls would replace it.
    if (options.scriptPath)
        return QStringLiteral("Running the scenario %1%2.").arg(*options.scriptPath, where);
    if (options.scenePath)
        return QStringLiteral("Rendering the scene %1%2.").arg(*options.scenePath, where);
    return QStringLiteral("Rendering the sample scene%1.").arg(where);
}

std::optional<int> RefuseSmallerThan(const QSize& requested, const QSize& smallest)
{
    // Both sides have to reach the minimum: against 849x508, a request for 849x508 passes and
    // 1200x500 is refused for its height.
    if (requested.width() >= smallest.width() && requested.height() >= smallest.height())
        return std::nullopt;
    return UsageError(QStringLiteral("--size %1 is smaller than the window can be drawn; the smallest it honours is %2")
                          .arg(SizeText(requested), SizeText(smallest)));
}

} // namespace standin
