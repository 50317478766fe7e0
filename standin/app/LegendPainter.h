#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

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

// Draws the legend beside the last object's cells when there is room in the view, else below them, else in
// the view's bottom right corner; returns where it went.
QRect PaintLegend(QPainter& painter, const QFont& font, const LegendContent& content, const QRect& lastCells,
                  const QSize& view);

} // namespace standin
