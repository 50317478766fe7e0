#include "standin/app/LegendPainter.h"

#include "standin/app/ViewStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>

namespace standin {

QRect PaintLegend(QPainter& painter, const QFont& font, const LegendContent& content, const QRect& lastCells,
                  const QSize& view)
{
    const QFontMetrics metrics(font);
    const int line = std::max(18, metrics.height() + 4);
    const int swatch = line - 6;
    const QStringList markingTexts = {
        QStringLiteral("picked (avatar colour)"),    QStringLiteral("picked (cloth colour)"),
        QStringLiteral("hidden by the shown group"), QStringLiteral("back face, culled (not pickable)"),
        QStringLiteral("conform value 0"),           QStringLiteral("click · Shift adds · Ctrl toggles · drag")};
    int textWidth = 0;
    for (const QString& text : markingTexts)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(text));
    int partWidth = 0;
    for (const auto& part : content.parts)
        partWidth = std::max(partWidth, metrics.horizontalAdvance(part.first));
    const int legendWidth = std::max(20 + swatch + 8 + textWidth, 20 + 2 * (swatch + 6 + partWidth + 8));
    const int partColumns = 2;
    const int partRows = (static_cast<int>(content.parts.size()) + partColumns - 1) / partColumns;
    const int height = 12 + line + partRows * line + 8 + static_cast<int>(markingTexts.size()) * line + 8;
    QRect box(lastCells.right() + kObjectGap, lastCells.top(), legendWidth, height);
    const auto outside = [&view](const QRect& r) {
        return r.right() > view.width() - kViewMargin / 2 || r.bottom() > view.height() - kViewMargin / 2;
    };
    if (outside(box))
        box = QRect(lastCells.left(), lastCells.bottom() + 28, legendWidth, height);
    if (outside(box))
        box =
            QRect(view.width() - legendWidth - kViewMargin, view.height() - height - kViewMargin, legendWidth, height);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.setBrush(QColor(0x1a, 0x1f, 0x26, 230));
    painter.drawRoundedRect(box, 6, 6);
    QFont titleFont = font;
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(kViewText);
    int y = box.top() + 8;
    painter.drawText(QRect(box.left() + 10, y, box.width() - 20, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Legend"));
    y += line;
    painter.setFont(font);
    const int columnWidth = (box.width() - 20) / partColumns;
    for (int i = 0; i < static_cast<int>(content.parts.size()); ++i) {
        const QString& part = content.parts[static_cast<std::size_t>(i)].first;
        const QColor& colour = content.parts[static_cast<std::size_t>(i)].second;
        const int x = box.left() + 10 + (i % partColumns) * columnWidth;
        const int rowY = y + (i / partColumns) * line;
        const QRect sw(x, rowY + 3, swatch, swatch);
        painter.setPen(QPen(colour.darker(135), 1));
        painter.setBrush(colour);
        painter.drawRect(sw);
        painter.setPen(kViewText);
        painter.drawText(QRect(x + swatch + 6, rowY, columnWidth - swatch - 6, line), Qt::AlignLeft | Qt::AlignVCenter,
                         part);
    }
    y += partRows * line + 8;

    const QColor sample = PartColor(QStringLiteral("Torso"));
    const auto marking = [&](const QString& text, const std::function<void(const QRect&)>& draw) {
        const QRect sw(box.left() + 10, y + 3, swatch, swatch);
        draw(sw);
        painter.setPen(kViewText);
        painter.drawText(QRect(sw.right() + 8, y, box.width() - swatch - 28, line), Qt::AlignLeft | Qt::AlignVCenter,
                         text);
        y += line;
    };
    const auto pickedSwatch = [&](const QColor& overlay) {
        return [&painter, sample, overlay](const QRect& sw) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(sample);
            painter.drawRect(sw);
            painter.setBrush(overlay);
            painter.drawRect(sw);
            painter.setPen(QPen(Opaque(overlay).darker(120), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(sw.adjusted(1, 1, -1, -1));
        };
    };
    marking(markingTexts[0], pickedSwatch(content.avatarOverlay));
    marking(markingTexts[1], pickedSwatch(content.clothOverlay));
    marking(markingTexts[2], [&](const QRect& sw) {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(sw);
    });
    marking(content.culling ? markingTexts[3] : QStringLiteral("back face, shown"), [&](const QRect& sw) {
        painter.setPen(Qt::NoPen);
        if (content.culling) {
            painter.setBrush(sample.darker(300));
            painter.drawRect(sw);
            painter.setBrush(QBrush(sample.darker(110), Qt::BDiagPattern));
            painter.drawRect(sw);
            return;
        }
        painter.setBrush(sample);
        painter.drawRect(sw);
        QPainterPath corner;
        corner.moveTo(sw.topRight());
        corner.lineTo(sw.topRight() + QPoint(-swatch / 2, 0));
        corner.lineTo(sw.topRight() + QPoint(0, swatch / 2));
        corner.closeSubpath();
        painter.fillPath(corner, sample.darker(170));
    });
    marking(markingTexts[4], [&](const QRect& sw) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(sample);
        painter.drawRect(sw);
        painter.setBrush(QColor(0x30, 0x30, 0x40));
        painter.drawEllipse(sw.center() + QPoint(1, 1), 3, 3);
    });
    marking(markingTexts[5], [&](const QRect& sw) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(QColor(255, 255, 255, 24));
        painter.drawRect(sw);
    });
    return box;
}

} // namespace standin
