#include "rules/GroupFilter.h"

namespace ZD {

namespace {

// The count in the same form whatever the machine's locale.
QString Grouped(int value)
{
    QString digits = QString::number(value < 0 ? -static_cast<qint64>(value) : static_cast<qint64>(value));
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

bool PassesGroupFilter(const QString& text, const QString& filter)
{
    return filter.isEmpty() || text.contains(filter, Qt::CaseInsensitive);
}

QString GroupFilterCountText(int shown, int total)
{
    return Grouped(shown) + QStringLiteral(" of ") + Grouped(total);
}

} // namespace ZD
