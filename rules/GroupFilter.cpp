#include "rules/GroupFilter.h"

#include <QCoreApplication>
#include <QLocale>

namespace ZD {

bool PassesGroupFilter(const QString& text, const QString& filter)
{
    return filter.isEmpty() || text.contains(filter, Qt::CaseInsensitive);
}

QString GroupFilterCountText(int matching, int total, bool currentKept)
{
    const QLocale locale;
    const QString shown = locale.toString(matching);
    const QString listed = locale.toString(total);
    if (currentKept)
        return QCoreApplication::translate("TQAutoHideMeshSection", "%1 of %2, and the current group",
                                           "filter count: groups matching the filter of groups listed")
            .arg(shown, listed);
    return QCoreApplication::translate("TQAutoHideMeshSection", "%1 of %2",
                                       "filter count: groups matching the filter of groups listed")
        .arg(shown, listed);
}

QString GroupFilterCountSpoken(int matching, int total, bool currentKept)
{
    const QLocale locale;
    const QString shown = locale.toString(matching);
    const QString listed = locale.toString(total);
    if (currentKept)
        return QCoreApplication::translate("TQAutoHideMeshSection", "%1 of %2 groups shown, and the current group",
                                           "filter count as a screen reader says it")
            .arg(shown, listed);
    return QCoreApplication::translate("TQAutoHideMeshSection", "%1 of %2 groups shown",
                                       "filter count as a screen reader says it")
        .arg(shown, listed);
}

} // namespace ZD
