#pragma once

#include <QString>

namespace ZD {

// The filter of the group lists: a row is shown when its text holds the typed text anywhere, letter case
// ignored. An empty filter shows every row.
bool PassesGroupFilter(const QString& text, const QString& filter);

// What the count beside the filter reads: rows shown of rows listed, thousands grouped with commas
// ("12 of 2,000").
QString GroupFilterCountText(int shown, int total);

} // namespace ZD
