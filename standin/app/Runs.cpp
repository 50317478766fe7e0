#include "standin/app/Runs.h"

#include "standin/app/MainWindow.h"
#include "standin/app/Options.h"
#include "standin/scenario/Session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>

#include <cstdio>

namespace standin {

QSize SmallestWindowSize(QWidget& window)
{
    // Activating the layout sets a top-level window's minimum size, below which resize() does not go.
    if (QLayout* layout = window.layout())
        layout->activate();
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

void ReportOutputs(const Options& options)
{
    const auto report = [](const char* what, const QString& path) {
        if (!path.isEmpty() && QFileInfo::exists(path))
            std::printf("%-12s%s\n", what, qPrintable(QFileInfo(path).absoluteFilePath()));
    };
    report("Screenshot:", options.screenshotPath.value_or(QString()));
    report("Trace:", options.tracePath);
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
    if (!run.window.grab().save(path, "PNG")) {
        PrintError(QStringLiteral("cannot write the screenshot %1").arg(path));
        return false;
    }
    return true;
}

} // namespace standin
