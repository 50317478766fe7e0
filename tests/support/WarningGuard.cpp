#include "tests/support/WarningGuard.h"

#include <QMutex>

#include <cstdio>
#include <cstdlib>

namespace tq {
namespace {

QtMessageHandler g_previous = nullptr;
QMutex g_mutex;
QStringList g_warnings;
bool g_exitHookInstalled = false;

// The offscreen platform plug-in says this of windows with size constraints, raised windows and
// keyboard grabs; it is the test platform talking, not the code under test.
bool isPlatformNoise(const QString& message)
{
    return message.startsWith(QLatin1String("This plugin does not support "));
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !isPlatformNoise(message)) {
        QMutexLocker lock(&g_mutex);
        g_warnings.append(message);
    }
    if (g_previous)
        g_previous(type, context, message);
}

// Warnings outside any test function (for example while the application shuts down) still fail the run.
void checkAtExit()
{
    QMutexLocker lock(&g_mutex);
    if (!g_warnings.isEmpty()) {
        std::fprintf(stderr, "Qt warnings outside a test function:\n%s\n", qPrintable(g_warnings.join('\n')));
        std::_Exit(1);
    }
}

} // namespace

void installWarningGuard()
{
    QtMessageHandler previous = qInstallMessageHandler(handler);
    if (previous != handler)
        g_previous = previous;
    if (!g_exitHookInstalled) {
        g_exitHookInstalled = true;
        std::atexit(checkAtExit);
    }
}

QStringList takeWarnings()
{
    QMutexLocker lock(&g_mutex);
    QStringList taken;
    taken.swap(g_warnings);
    return taken;
}

} // namespace tq
