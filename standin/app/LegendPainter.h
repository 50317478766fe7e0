#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QPainter;

namespace standin {

// What the viewport's legend explains.
struct LegendContent {
    // The parts drawn, in the order they first appear, with their colours.
    std::vector<std::pair<QString, QColor>> parts;
    // The colours the host draws a pick in.
    QColor avatarOverlay;
    QColor clothOverlay;
    bool culling = false; // back faces culled
};

// Where the legend stands: in a column beside the scene (a title, then one entry or two a line) or in a row
// below it (the entries side by side, without a title).
enum class LegendShape { Column, Row };

// The legend's entries, the parts and then the markings, flow from left to right in lines as wide as the box.
// The width of a column: the widest marking, or two parts.
int LegendColumnWidth(const QFont& font, const LegendContent& content);
// The height the legend needs at that width.
int LegendHeight(const QFont& font, const LegendContent& content, LegendShape shape, int width);

// Draws the legend into the box, and nothing outside it: an entry too wide for the box is elided; when not every
// line fits, the legend shows the whole lines that do, the last of them saying how many entries are left out.
void PaintLegend(QPainter& painter, const QFont& font, const LegendContent& content, LegendShape shape,
                 const QRect& box);
// The texts of the entries drawn into a box of that size, in order.
QStringList LegendTexts(const QFont& font, const LegendContent& content, LegendShape shape, const QSize& box);
// Every entry's text, one a line (for a legend that cannot show them all).
QString LegendFullText(const LegendContent& content);

} // namespace standin
