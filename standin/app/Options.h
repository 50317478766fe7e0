#pragma once

#include <QSize>
#include <QString>

#include <optional>

class QCoreApplication;

namespace standin {

// Exit codes of zendral-standin.
constexpr int kExitOk = 0;
constexpr int kExitScenarioFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitModule = 3;
constexpr int kExitTraceDiffers = 4;

// "zendral-standin: message" on stderr.
void PrintError(const QString& message);
// The message, then the usage line, on stderr; returns kExitUsage.
int UsageError(const QString& message);

// A display to show a window on, or a platform chosen in the environment.
bool HasDisplay();

// The display the window would go to, as far as it can be known before Qt connects to it. An X display that is
// named but does not answer is none: Qt would abort the process on it.
struct DisplayFound {
    bool usable = false;
    QString problem;          // when not usable: why, e.g. "DISPLAY and WAYLAND_DISPLAY are unset"
    bool unreachable = false; // a display is named but does not answer
};
DisplayFound FindDisplay();

// Qt takes "-plugin"/"--plugin" for its own generic plug-ins and removes it from the arguments, so the module's
// path is taken out before QApplication sees the command line.
struct PluginArgument {
    QString value;
    bool given = false;
    bool missingValue = false;
};
PluginArgument TakePluginArgument(int& argc, char** argv);

// The command line. Options given with an empty value are still given.
struct Options {
    QString pluginPath;
    QString dataFolder; // empty: a fresh temporary folder
    std::optional<QString> scenePath;
    std::optional<QString> scriptPath;
    QString tracePath; // empty: no trace written
    std::optional<QString> screenshotPath;
    std::optional<QString> expectPath;
    // --output: the screenshot and the trace are named after the scenario or the scene inside it.
    std::optional<QString> outputFolder;
    QString recordPath; // empty: the session is not recorded
    QSize windowSize; // in logical pixels
    bool windowSizeGiven = false; // by --size; the default may be made smaller to fit the screen
    bool stay = false;
    bool light = false; // the platform's light look instead of the dark one
};

// Reads the command line (--help and --version answer and end the process here). Returns the exit code
// when the run ends with reading: the sample scene printed, or a usage error reported.
std::optional<int> ParseOptions(QCoreApplication& app, const PluginArgument& plugin, Options& options);

// A run without a scenario and without a screenshot is a person's: it needs a window on a display.
bool NeedsPerson(const Options& options);
// Why a person's run cannot start without a display, and what runs instead.
QString NoDisplayMessage(const Options& options, const QString& problem);

// What the run does, for the line it prints before it starts: "Running the scenario FILE", ...
QString RunDescription(const Options& options);

// The window cannot be smaller than its docks and viewport allow; a size below that is refused rather than drawn
// larger.
std::optional<int> RefuseSmallerThan(const QSize& requested, const QSize& smallest);

} // namespace standin
