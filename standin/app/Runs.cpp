#include "standin/app/Runs.h"

#include "standin/app/MainWindow.h"
#include "standin/app/Options.h"
#include "standin/scenario/Session.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

namespace standin {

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
    return wanted.boundedTo(screen->availableGeometry().size()).expandedTo(smallest);
}

void KeepFrameOnScreen(QWidget& window, const QSize& smallest)
{
    const QScreen* screen = ScreenToFit(&window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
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

bool WriteTrace(const Trace& trace, const QString& path)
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

bool SaveScreenshot(const RunContext& run)
{
    if (!run.options.screenshotPath)
        return true;
    QCoreApplication::processEvents();
    const QString& path = *run.options.screenshotPath;
    const QPixmap shot = run.window.grab();
    if (!shot.save(path, "PNG")) {
        PrintError(QStringLiteral("cannot write the screenshot %1").arg(path));
        return false;
    }
    g_saved = {shot.size(), run.window.size(), shot.devicePixelRatio()};
    // Said with --output among the files written; otherwise only when the pixels are not the window's size.
    if (g_saved.ratio != 1 && !run.options.outputFolder)
        std::printf("Screenshot: %s (%s)\n", qPrintable(QFileInfo(path).absoluteFilePath()),
                    qPrintable(PixelsText(g_saved)));
    return true;
}

} // namespace standin
