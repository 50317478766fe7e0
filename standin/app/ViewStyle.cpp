/*
 * Cuts long texts for display and maps a region part's name to a colour, from a fixed table or,
 * failing that, by hash from a small palette.
 */
#include "standin/app/ViewStyle.h"

#include <QHash>

namespace standin {

QString Shortened(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    // The note comes on top of the cut, so the result is longer than length: "abcdefgh" cut to 5
    // gives "abcde… (8 characters)".
    return text.left(length) + QStringLiteral("… (%1 characters)").arg(text.size());
}

QColor PartColor(const QString& part)
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("Head"), QColor(0xf6, 0xc5, 0xa3)},   {QStringLiteral("Ear"), QColor(0xef, 0x8f, 0x7d)},
        {QStringLiteral("Neck"), QColor(0xe9, 0xc4, 0x6a)},   {QStringLiteral("Torso"), QColor(0x8e, 0xca, 0xe6)},
        {QStringLiteral("Arm"), QColor(0xbd, 0xb2, 0xff)},    {QStringLiteral("Hand"), QColor(0xff, 0xc8, 0xdd)},
        {QStringLiteral("Leg"), QColor(0xf4, 0xa2, 0x61)},    {QStringLiteral("Foot"), QColor(0xc0, 0x98, 0x78)},
        {QStringLiteral("Shirt"), QColor(0x7f, 0xc8, 0xa9)},  {QStringLiteral("Collar"), QColor(0xff, 0xf0, 0xa8)},
        {QStringLiteral("Sleeve"), QColor(0xa8, 0xdc, 0xd1)},
    };
    const auto it = colours.constFind(part);
    if (it != colours.constEnd())
        return it.value();
    static const QColor palette[] = {QColor(0xa7, 0xc9, 0x57), QColor(0xd4, 0xa5, 0xe8), QColor(0x9b, 0xd1, 0xe5),
                                     QColor(0xf2, 0xb5, 0xd4), QColor(0xe0, 0xc0, 0x8a), QColor(0x8f, 0xb3, 0xff)};
    // The hash keeps a name's colour the same throughout a run; with six colours, different names
    // can share one.
    return palette[qHash(part) % (sizeof palette / sizeof palette[0])];
}

} // namespace standin
