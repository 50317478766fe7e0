/*
 * Lays out and paints a legend as a list of entries, each a text plus a function that draws its
 * swatch. Entries builds the list from the content, FlowEntries breaks it into lines for a given
 * width, and FittedEntries shortens it until the flow fits the box's height. LegendHeight,
 * LegendTexts and PaintLegend share this flow, so what is measured agrees with what is drawn as
 * long as the same font, shape and width are passed. Nothing is kept between calls; each one
 * builds its entries anew.
 */
#include "standin/app/LegendPainter.h"

#include "standin/app/ViewStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>

namespace standin {

namespace {

constexpr int kPadding = 10;  // inside the box
constexpr int kEntryGap = 16; // between two entries on a line
constexpr int kSwatchGap = 6; // between an entry's swatch and its text

using Swatch = std::function<void(QPainter&, const QRect&)>;

// The height of one line of entries (and of the title).
int LineHeight(const QFontMetrics& metrics)
{
    // Four pixels more than the font's height, but at least 18, so that a small font still leaves
    // room for a swatch: a font 13 high gives 18, one 20 high gives 24.
    return std::max(18, metrics.height() + 4);
}

// The swatch runs after the function that built it has returned, so it must capture its colours by
// value. The part flag tells the content's parts from the markings, for the line break between
// them and for the column's width.
struct Entry {
    QString text;
    Swatch swatch;
    bool part = false;
};

// Paints the overlay on top of a part colour, so that a translucent overlay shows the blend it
// gives. The two pixel outline runs on a rectangle inset by one, which keeps its outer half within
// the swatch: for one 12 wide it runs at 1 and 11 and covers 0 to 12.
Swatch PickedSwatch(const QColor& overlay)
{
    return [overlay](QPainter& painter, const QRect& sw) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PartColor(QStringLiteral("Torso")));
        painter.drawRect(sw);
        painter.setBrush(overlay);
        painter.drawRect(sw);
        painter.setPen(QPen(Opaque(overlay).darker(120), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(sw.adjusted(1, 1, -1, -1));
    };
}

std::vector<Entry> Entries(const LegendContent& content)
{
    std::vector<Entry> entries;
    for (const auto& part : content.parts) {
        const QColor colour = part.second;
        entries.push_back({part.first,
                           [colour](QPainter& painter, const QRect& sw) {
                               painter.setPen(QPen(colour.darker(135), 1));
                               painter.setBrush(colour);
                               painter.drawRect(sw);
                           },
                           true});
    }
    const QColor sample = PartColor(QStringLiteral("Torso"));
    entries.push_back({QStringLiteral("picked (avatar colour)"), PickedSwatch(content.avatarOverlay)});
    entries.push_back({QStringLiteral("picked (cloth colour)"), PickedSwatch(content.clothOverlay)});
    entries.push_back({QStringLiteral("hidden by the shown group"), [](QPainter& painter, const QRect& sw) {
                           painter.setPen(QPen(QColor(255, 255, 255, 90), 1, Qt::DashLine));
                           painter.setBrush(Qt::NoBrush);
                           painter.drawRect(sw);
                       }});
    if (content.culling) {
        entries.push_back(
            {QStringLiteral("back face, culled (not pickable)"), [sample](QPainter& painter, const QRect& sw) {
                 painter.setPen(Qt::NoPen);
                 painter.setBrush(sample.darker(300));
                 painter.drawRect(sw);
                 painter.setBrush(QBrush(sample.darker(110), Qt::BDiagPattern));
                 painter.drawRect(sw);
             }});
    } else {
        entries.push_back({QStringLiteral("back face, shown"), [sample](QPainter& painter, const QRect& sw) {
                               painter.setPen(Qt::NoPen);
                               painter.setBrush(sample);
                               painter.drawRect(sw);
                               QPainterPath corner;
                               corner.moveTo(sw.topRight());
                               corner.lineTo(sw.topRight() + QPoint(-sw.width() / 2, 0));
                               corner.lineTo(sw.topRight() + QPoint(0, sw.height() / 2));
                               corner.closeSubpath();
                               painter.fillPath(corner, sample.darker(170));
                           }});
    }
    entries.push_back({QStringLiteral("conform value 0"), [sample](QPainter& painter, const QRect& sw) {
                           painter.setPen(Qt::NoPen);
                           painter.setBrush(sample);
                           painter.drawRect(sw);
                           painter.setBrush(QColor(0x30, 0x30, 0x40));
                           painter.drawEllipse(sw.center() + QPoint(1, 1), 3, 3);
                       }});
    entries.push_back(
        {QStringLiteral("click · Shift adds · Ctrl toggles · drag"), [](QPainter& painter, const QRect& sw) {
             painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
             painter.setBrush(QColor(255, 255, 255, 24));
             painter.drawRect(sw);
         }});
    entries.push_back(
        {QStringLiteral("wheel zooms · middle or Space drag pans"), [](QPainter& painter, const QRect& sw) {
             painter.setPen(QPen(kViewDimText, 1));
             painter.setBrush(Qt::NoBrush);
             painter.drawLine(sw.center() - QPoint(sw.width() / 2, 0), sw.center() + QPoint(sw.width() / 2, 0));
             painter.drawLine(sw.center() - QPoint(0, sw.height() / 2), sw.center() + QPoint(0, sw.height() / 2));
         }});
    return entries;
}

// Where each entry goes in a box of that width, from its top left corner; the height used.
struct Flow {
    std::vector<QRect> places;
    int height = 0;
    int line = 0;
    int swatch = 0;
    int titleHeight = 0;
};

Flow FlowEntries(const QFont& font, const std::vector<Entry>& entries, LegendShape shape, int width)
{
    const QFontMetrics metrics(font);
    Flow flow;
    flow.line = LineHeight(metrics);
    flow.swatch = flow.line - 6;
    flow.titleHeight = shape == LegendShape::Column ? flow.line : 0;
    // At least 1, so that a box narrower than its padding still gives places of a positive width.
    const int inner = std::max(1, width - 2 * kPadding);
    int x = 0;
    int y = 8 + flow.titleHeight;
    bool parts = true;
    for (const Entry& entry : entries) {
        const int entryWidth = flow.swatch + kSwatchGap + metrics.horizontalAdvance(entry.text);
        // The markings start on a line of their own.
        const bool breakLine = x > 0 && (x + entryWidth > inner || (parts && !entry.part));
        // The test for x > 0 keeps a line from being left empty: an entry wider than the line
        // stays where it starts, and so does a first marking with no parts before it. With an
        // inner width of 200, an entry 90 wide moves x to 106; a second one of 90 still fits
        // (196), one of 100 does not (206).
        if (breakLine) {
            x = 0;
            y += flow.line;
        }
        parts = entry.part;
        // The place is cut to the inner width, but x moves on by the full width, so whatever
        // follows a too wide entry breaks to a new line.
        flow.places.emplace_back(kPadding + x, y, std::min(entryWidth, inner), flow.line);
        x += entryWidth + kEntryGap;
    }
    flow.height = y + (entries.empty() ? 0 : flow.line) + 8;
    return flow;
}

// The entries that fit into a box of that size: all of them, or the whole lines that fit, the last one saying how
// many are left out. None when not even that line fits.
std::vector<Entry> FittedEntries(const QFont& font, std::vector<Entry> entries, LegendShape shape, const QSize& box)
{
    if (FlowEntries(font, entries, shape, box.width()).height <= box.height())
        return entries;
    const std::size_t all = entries.size();
    // Drops entries from the end one at a time and flows the rest anew together with the notice,
    // which takes space itself and may start a line. Of 12 entries, the third pass tries 9 and "+
    // 3 more (hover)". The last pass tries the notice alone; if that does not fit either, the
    // emptied list is returned.
    while (!entries.empty()) {
        entries.pop_back();
        std::vector<Entry> shown = entries;
        shown.push_back({QStringLiteral("+ %1 more (hover)").arg(all - entries.size()),
                         [](QPainter&, const QRect&) {}});
        if (FlowEntries(font, shown, shape, box.width()).height <= box.height())
            return shown;
    }
    return entries;
}

} // namespace

int LegendColumnWidth(const QFont& font, const LegendContent& content)
{
    const QFontMetrics metrics(font);
    const int swatch = LineHeight(metrics) - 6; // as the flow sizes it
    int marking = 0;
    int part = 0;
    for (const Entry& entry : Entries(content)) {
        const int width = swatch + kSwatchGap + metrics.horizontalAdvance(entry.text);
        (entry.part ? part : marking) = std::max(entry.part ? part : marking, width);
    }
    // The flow takes the padding off again, which leaves just enough for two of the widest parts
    // and their gap. With parts up to 90 and markings up to 180, 2 * 90 + 16 = 196 wins and the
    // column is 216 wide.
    return 2 * kPadding + std::max(marking, 2 * part + kEntryGap);
}

int LegendHeight(const QFont& font, const LegendContent& content, LegendShape shape, int width)
{
    return FlowEntries(font, Entries(content), shape, width).height;
}

void PaintLegend(QPainter& painter, const QFont& font, const LegendContent& content, LegendShape shape,
                 const QRect& box)
{
    if (box.isEmpty())
        return;
    // The list may come back empty; the background and a column's title are drawn even then, and
    // the clip cuts what lies beyond the box.
    const std::vector<Entry> entries = FittedEntries(font, Entries(content), shape, box.size());
    const Flow flow = FlowEntries(font, entries, shape, box.width());
    painter.save();
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.setBrush(QColor(0x1a, 0x1f, 0x26, 230));
    painter.drawRoundedRect(box.adjusted(0, 0, -1, -1), 6, 6);
    if (flow.titleHeight > 0) {
        QFont titleFont = font;
        titleFont.setBold(true);
        painter.setFont(titleFont);
        painter.setPen(kViewText);
        painter.drawText(QRect(box.left() + kPadding, box.top() + 8, box.width() - 2 * kPadding, flow.line),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Legend"));
    }
    painter.setFont(font);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QRect place = flow.places[i].translated(box.topLeft());
        const QRect sw(place.left(), place.top() + 3, flow.swatch, flow.swatch);
        entries[i].swatch(painter, sw);
        painter.setPen(kViewText);
        // The last entry of a line may use the rest of it; a text wider than that ends in an ellipsis inside
        // the padding, not cut at the box's edge.
        const bool lastOnLine = i + 1 == entries.size() || flow.places[i + 1].top() != flow.places[i].top();
        QRect text = place.adjusted(flow.swatch + kSwatchGap, 0, 0, 0);
        text.setRight(lastOnLine ? box.right() - kPadding : std::min(text.right(), box.right() - kPadding));
        // Measured as the flow measures it (whole pixels), so that a text that has its place is never elided.
        const QFontMetrics metrics = painter.fontMetrics();
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.horizontalAdvance(entries[i].text) <= text.width()
                             ? entries[i].text
                             : metrics.elidedText(entries[i].text, Qt::ElideRight, text.width()));
    }
    painter.restore();
}

// Takes its entries from FittedEntries as PaintLegend does, so a notice about left out entries is
// in the list too, as its last text.
QStringList LegendTexts(const QFont& font, const LegendContent& content, LegendShape shape, const QSize& box)
{
    QStringList texts;
    if (box.isEmpty())
        return texts;
    for (const Entry& entry : FittedEntries(font, Entries(content), shape, box))
        texts.append(entry.text);
    return texts;
}

QString LegendFullText(const LegendContent& content)
{
    QStringList lines;
    for (const Entry& entry : Entries(content))
        lines.append(entry.text);
    return lines.join(QLatin1Char('\n'));
}

} // namespace standin
