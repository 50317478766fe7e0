#include "standin/app/Runs.h"

#include "standin/app/MainWindow.h"
#include "standin/app/Options.h"
#include "standin/scenario/Session.h"

#include <QCoreApplication>
#include <QPixmap>

namespace standin {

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
