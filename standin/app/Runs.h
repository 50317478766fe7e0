#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace standin {

class MainWindow;
class Session;
class Trace;
struct Options;
struct Scenario;

// What a run acts on: the command line, the host with its scene and trace, and the window with the module
// docked and shown.
struct RunContext {
    const Options& options;
    Session& session;
    MainWindow& window;
};

// The scenario's scene, read before the window is made.
bool PrepareScriptedRun(const Options& options, Session& session, Scenario& scenario, QString& error);
// Replays the scenario's steps, then saves the screenshot and the trace and compares the trace; returns the
// exit code. With --stay and a display the window stays open afterwards.
int RunScripted(const RunContext& run, const Scenario& scenario);

// The scene named or the sample scene.
bool PrepareInteractiveRun(const Options& options, Session& session, QString& error);
// A person at the window until it is closed, or, with --screenshot, the window as a person finds it at
// start; returns the exit code.
int RunInteractive(const RunContext& run);

// The smallest size the window can take with its docks and the section in them.
QSize SmallestWindowSize(QWidget& window);
// The window's size without --size: wanted, made smaller to fit the available area of the screen it opens on (in
// logical pixels, so that a scaled screen gets a window it shows whole), never below the smallest. Offscreen there
// is no screen to fit (Qt's offscreen screen is a fixed 800x600 stand-in), so wanted stays as it is.
QSize DefaultWindowSize(const QSize& wanted, const QSize& smallest);
// Once shown at a fitted size: the window frame's own size taken into account too, so the whole of it is on
// the screen.
void KeepFrameOnScreen(QWidget& window, const QSize& smallest);
// With --output: where the screenshot and the trace were written, on stdout.
void ReportOutputs(const Options& options);

// Both write nothing when not asked to; false (with the error printed) when writing failed.
bool WriteTrace(const Trace& trace, const QString& path);
bool SaveScreenshot(const RunContext& run);

} // namespace standin
