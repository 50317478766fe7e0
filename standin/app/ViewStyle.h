#pragma once

#include <QColor>
#include <QString>

namespace standin {

// The viewport's measures and palette, shared by the scene drawing and its legend.
constexpr int kViewMargin = 24;
constexpr int kObjectGap = 56; // between two objects, and between the last one and the legend

const QColor kViewBackground(0x23, 0x2a, 0x33);
const QColor kViewText(0xe8, 0xec, 0xf1);
const QColor kViewDimText(0x9a, 0xa7, 0xb4);
// A grid without regions is mesh throughout, drawn in this colour.
const QColor kPlainMeshColor(0xb4, 0xbe, 0xc9);

// Texts of the window are cut to this many characters before they are laid out: no pane is wider, and a
// name of millions of characters would otherwise be shaped in full at every paint.
constexpr int kShownTextLength = 2000;

// A text cut to a length, saying how long it was.
QString Shortened(const QString& text, int length = kShownTextLength);

// Colour of a body-part category (or any other region part).
QColor PartColor(const QString& part);

inline QColor Opaque(QColor colour)
{
    colour.setAlpha(255);
    return colour;
}

} // namespace standin
