/*
 * Matches row text against a typed filter and words the resulting count, for display and for a
 * screen reader. Both count functions pick a translated pattern by whether the current row was
 * kept, then share one helper for the numbers, which the caller has counted.
 */
#include "rules/GroupFilter.h"

#include <QCoreApplication>
#include <QLocale>

namespace ZD {

namespace {

// The wording with the two numbers put in, in the locale's form.
QString WithCounts(const QString& wording, int matching, int total)
{
    const QLocale locale;
    // Both numbers go into one arg call, which fills the markers in a single pass, so a
    // translation may put %2 before %1. In a US English locale 3 and 1500 give "3 of 1,500".
    return wording.arg(locale.toString(matching), locale.toString(total));
}

} // namespace

bool PassesGroupFilter(QStringView text, const QString& filter)
{
    return filter.isEmpty() || text.contains(QStringView(filter), Qt::CaseInsensitive);
}

QString GroupFilterCountText(int matching, int total, bool currentKept)
{
    // Each wording is a complete literal, so a translation can move the added clause as well as
    // the numbers.
    return WithCounts(currentKept ? QCoreApplication::translate("TQAutoHideMeshSection", "%1 of %2, and the current group",
                                                                "filter count: groups matching the filter of groups listed")
                                  : QCoreApplication::translate("TQAutoHideMeshSection", "%1 of %2",
                                                                "filter count: groups matching the filter of groups listed"),
                      matching, total);
}

QString GroupFilterCountSpoken(int matching, int total, bool currentKept)
{
    return WithCounts(currentKept ? QCoreApplication::translate("TQAutoHideMeshSection",
                                                                "%1 of %2 groups shown, and the current group",
                                                                "filter count as a screen reader says it")
                                  : QCoreApplication::translate("TQAutoHideMeshSection", "%1 of %2 groups shown",
                                                                "filter count as a screen reader says it"),
                      matching, total);
}

} // namespace ZD
