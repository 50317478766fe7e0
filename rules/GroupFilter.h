#pragma once

#include <QString>
#include <QStringView>

namespace ZD {

// The filter of the group lists: a row is shown when its text holds the typed text anywhere, letter case
// ignored. An empty filter shows every row.
bool PassesGroupFilter(QStringView text, const QString& filter);

// What the count beside the filter reads, in the panel's language with the numbers of its locale: rows
// matching of rows listed ("12 of 2,000"), and whether the current row is shown only for being current
// ("2 of 6, and the current group").
QString GroupFilterCountText(int matching, int total, bool currentKept);
// The same count as a screen reader says it ("2 of 6 groups shown").
QString GroupFilterCountSpoken(int matching, int total, bool currentKept);

} // namespace ZD
