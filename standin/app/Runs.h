#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class QSocketNotifier;
class QWidget;

namespace standin {

class MainWindow;
class Session;
class Trace;
struct Options;
struct Scenario;

// The terminal's signals that end the application (SIGINT, SIGTERM, SIGHUP). The handler only writes the
// signal's number into a pipe (all it may do there); the event loop reads it and announces Arrived, and the run
// then ends as closing the window does, its files written. Afterwards EndBySignal ends the process by the
// same signal. A signal ignored when the application starts (nohup, a shell's background job) stays ignored;
// a second signal ends the process at once. One per process, made by main(); the runs find it as Instance.
class EndSignals : public QObject {
    Q_OBJECT
public:
    EndSignals();
    ~EndSignals() override;

    // The one main() made; null elsewhere (a test driving a run in its own process).
    static EndSignals* Instance();

    // The first signal that arrived, 0 while none has.
    static int Received();
    // "SIGINT", "SIGTERM" or "SIGHUP".
    static QString Name(int signal);
    // With a signal received: ends the process by it, with the signal's default action (so the parent sees
    // 128 + N). Returns when none was received.
    static void EndBySignal();

signals:
    void Arrived(int signal);

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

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

// Streams the trace from now on when --trace or --expect asks for it.
void StreamTrace(const Options& options, Trace& trace);
// Both write nothing when not asked to; false (with the error printed) when writing failed. The trace is
// renamed into place (streamed from now on, if it was not).
bool WriteTrace(Trace& trace, const QString& path);
bool SaveScreenshot(const RunContext& run);

} // namespace standin
