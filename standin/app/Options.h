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

// A display to show a window on, or a platform chosen in the environment.
bool HasDisplay();

// Qt takes "-plugin"/"--plugin" for its own generic plug-ins and removes it from the arguments, so the module's
// path is taken out before QApplication sees the command line.
struct PluginArgument {
    QString value;
    bool given = false;
    bool missingValue = false;
};
PluginArgument TakePluginArgument(int& argc, char** argv);

// The command line asks for a job that needs no person: a scenario, a screenshot, the help, the version or
// the sample scene.
bool NeedsNoPerson(int argc, char** argv);

// The command line. Options given with an empty value are still given.
struct Options {
    QString pluginPath;
    QString dataFolder; // empty: a fresh temporary folder
    std::optional<QString> scenePath;
    std::optional<QString> scriptPath;
    QString tracePath; // empty: no trace written
    std::optional<QString> screenshotPath;
    std::optional<QString> expectPath;
    QString recordPath; // empty: the session is not recorded
    QSize windowSize;
    bool stay = false;
};

// Reads the command line (--help and --version answer and end the process here). Returns the exit code
// when the run ends with reading: the sample scene printed, or a usage error reported.
std::optional<int> ParseOptions(QCoreApplication& app, const PluginArgument& plugin, Options& options);

} // namespace standin
