/*
 * Turns the terminal's end signals into a Qt signal, fits the window to its screen, and writes and
 * reports the trace and the screenshot. On a signal, OnEndSignal stores the number and wakes the
 * event loop through a pipe, the notifier emits Arrived, and EndBySignal later raises the stored
 * number again. That state lives at namespace scope because a signal handler gets no object to
 * work on. SaveScreenshot fills g_saved and ReportOutputs reads it, so the report carries the
 * pixel detail only when it comes after the saving.
 */
#include "standin/app/Runs.h"

#include "standin/app/MainWindow.h"
#include "standin/app/Options.h"
#include "standin/scenario/Session.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace standin {

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

EndSignals* g_instance = nullptr;
// The handler writes this while ordinary code may be reading it, which volatile sig_atomic_t
// permits. No signal has the number 0, so 0 can stand for none.
volatile std::sig_atomic_t g_received = 0;
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kEndSignals)];
// Marks the entries of g_previous that the destructor has to put back. A signal that was ignored
// at the start stays false here and is left alone.
bool g_installed[std::size(kEndSignals)] = {};

void OnEndSignal(int signal)
{
    if (g_received != 0) {
        // A second signal: the process ends now, as it would without a handler.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its handler runs, so this one stays pending and takes effect
        // when the handler returns.
        std::raise(signal);
        return;
    }
    g_received = signal;
    // The handler may interrupt code that has yet to look at errno after a failed call, so the
    // value write() leaves must not reach it.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    // The pipe does not block, so a full one makes the write fail instead of hanging the handler.
    // The byte is only a wake-up, as the number is already in g_received.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals()
{
    g_instance = this;
    // Without the pipe the signals keep their default action.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // The notifier would fire again for as long as bytes remain, so the pipe is emptied. The
        // bytes are dropped and the number announced is taken from g_received.
        while (::read(g_pipe[0], &byte, 1) == 1) {
        }
        emit Arrived(g_received);
    });
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        if (::sigaction(kEndSignals[i], nullptr, &g_previous[i]) != 0 || g_previous[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        // Blocking all three while one is handled keeps the handlers from nesting, so nothing
        // comes between the test of g_received and its assignment.
        for (const int other : kEndSignals)
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESTART;
        g_installed[i] = ::sigaction(kEndSignals[i], &action, nullptr) == 0;
    }
}

EndSignals::~EndSignals()
{
    // The handlers come off before the pipe is closed. In the other order a late signal would
    // write to a closed descriptor, or to one reused for something else.
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        if (g_installed[i])
            ::sigaction(kEndSignals[i], &g_previous[i], nullptr);
        g_installed[i] = false;
    }
    // The notifier watches the read end, so it goes before that descriptor is closed.
    m_notifier.reset();
    for (int& end : g_pipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    g_instance = nullptr;
}

EndSignals* EndSignals::Instance()
{
    return g_instance;
}

int EndSignals::Received()
{
    return g_received;
}

QString EndSignals::Name(int signal)
{
    switch (signal) {
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("signal %1").arg(signal);
    }
}

void EndSignals::EndBySignal()
{
    const int signal = g_received;
    if (signal == 0)
        return;
    // Death by a signal does not flush stdio, so buffered output would be lost without these two
    // calls.
    std::fflush(stdout);
    std::fflush(stderr);
    std::signal(signal, SIG_DFL);
    // Were the signal blocked, raise() would only leave it pending and return, so it is unblocked
    // first.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    // Reached only when the signal did not end the process. SIGTERM, 15, then gives exit code 143.
    std::_Exit(128 + signal);
}

QSize SmallestWindowSize(QWidget& window)
{
    // Activating the layout sets a top-level window's minimum size, below which resize() does not go.
    if (QLayout* layout = window.layout())
        layout->activate();
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

namespace {

// The screen a window is fitted to; none offscreen, where nobody sees the window and Qt's screen is a fixed
// 800x600 stand-in.
const QScreen* ScreenToFit(const QWidget* window)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return nullptr;
    return window ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

QSize DefaultWindowSize(const QSize& wanted, const QSize& smallest)
{
    const QScreen* screen = ScreenToFit(nullptr);
    if (!screen)
        return wanted;
    // The smallest size is applied last and so wins over the screen: 1600x1000 wanted on 1366x728
    // with a smallest of 1400x600 gives 1400x728.
    return wanted.boundedTo(screen->availableGeometry().size()).expandedTo(smallest);
}

void KeepFrameOnScreen(QWidget& window, const QSize& smallest)
{
    const QScreen* screen = ScreenToFit(&window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    // The frame is taken off the screen area because resize() sets the size without it: 1920x1040
    // with a frame of 2x30 leaves 1918x1010.
    const QSize fitted = window.size().boundedTo(available.size() - frame).expandedTo(smallest);
    if (fitted != window.size())
        window.resize(fitted);
    if (!available.contains(window.frameGeometry()))
        window.move(available.topLeft());
}

namespace {

// The last screenshot saved, for the line that reports it.
struct SavedScreenshot {
    QSize pixels;
    QSize window; // in logical pixels
    qreal ratio = 1;
};
SavedScreenshot g_saved;

// A screenshot has the window's size in device pixels: on a scaled screen (QT_SCALE_FACTOR=2) twice its --size.
QString PixelsText(const SavedScreenshot& saved)
{
    const QString pixels = QStringLiteral("%1x%2 pixels").arg(saved.pixels.width()).arg(saved.pixels.height());
    if (saved.ratio == 1)
        return pixels;
    // An 800x600 window at ratio 2 reads "1600x1200 pixels: the window's 800x600 at device pixel
    // ratio 2".
    return QStringLiteral("%1: the window's %2x%3 at device pixel ratio %4")
        .arg(pixels)
        .arg(saved.window.width())
        .arg(saved.window.height())
        .arg(saved.ratio);
}

} // namespace

void ReportOutputs(const Options& options)
{
    const auto report = [](const char* what, const QString& path, const QString& detail) {
        if (!path.isEmpty() && QFileInfo::exists(path))
            std::printf("%-12s%s%s\n", what, qPrintable(QFileInfo(path).absoluteFilePath()),
                        qPrintable(detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail)));
    };
    report("Screenshot:", options.screenshotPath.value_or(QString()),
           g_saved.pixels.isEmpty() ? QString() : PixelsText(g_saved));
    report("Trace:", options.tracePath, QString());
}

void StreamTrace(const Options& options, Trace& trace)
{
    if (!options.tracePath.isEmpty() || options.expectPath)
        trace.Stream(options.tracePath);
}

bool WriteTrace(Trace& trace, const QString& path)
{
    if (path.isEmpty())
        return true;
    if (!trace.HasStream())
        trace.Stream(path);
    QString error;
    if (!trace.Finish(error)) {
        PrintError(error);
        return false;
    }
    return true;
}

bool SaveScreenshot(const RunContext& run)
{
    if (!run.options.screenshotPath)
        return true;
    // Layout changes and repaints still in the queue are handled first, so that the grab shows
    // their result.
    QCoreApplication::processEvents();
    const QString& path = *run.options.screenshotPath;
    const QPixmap shot = run.window.grab();
    if (!shot.save(path, "PNG")) {
        PrintError(QStringLiteral("cannot write the screenshot %1").arg(path));
        return false;
    }
    // Set only after the file was saved, so a failed save leaves no size to report.
    g_saved = {shot.size(), run.window.size(), shot.devicePixelRatio()};
    // Said with --output among the files written; otherwise only when the pixels are not the window's size.
    if (g_saved.ratio != 1 && !run.options.outputFolder)
        std::printf("Screenshot: %s (%s)\n", qPrintable(QFileInfo(path).absoluteFilePath()),
                    qPrintable(PixelsText(g_saved)));
    return true;
}

} // namespace standin
