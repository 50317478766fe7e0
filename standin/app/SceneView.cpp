/*
 * Paints the element grids of the scene's objects side by side and turns mouse gestures on them
 * into changes of the host's pick. Geometry runs through one chain: Layout() splits the widget
 * into header, titles, scene and legend, CurrentTransform() gives cell size and origin, and
 * Place() makes one rectangle per object. Painting, hit testing and tooltips each run that chain
 * afresh, so they agree on which pixel shows which cell. The grids come from the document, while
 * pick, hidden groups and colours are read from the host's scene at the time of use. CellStates
 * answers per-cell questions quickly, but only when the cells are asked in ascending order.
 */
#include "standin/app/SceneView.h"

#include "standin/app/LegendPainter.h"
#include "standin/app/ViewStyle.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/simhost/SimulatedHost.h"

#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>

namespace standin {

namespace {

constexpr int kHeader = 40;        // the status line at the top
constexpr int kTitle = 40;         // the objects' two title lines
constexpr int kLegendGap = 24;     // between the scene and the legend
constexpr double kMaxFitCell = 44; // a small grid is not blown up beyond this when fitted
constexpr double kMaxCell = 256;   // the closest zoom
constexpr double kZoomOut = 4;     // how far beyond the fitted view one may zoom out
constexpr double kDetailCell = 6;  // from this cell size on, cells are drawn one by one with their markings
constexpr double kWheelStep = 1.2; // zoom per wheel notch
// Manhattan distance in pixels from the press: a move of (3, 1) sums to 4 and starts a rectangle,
// while (2, 1) is still a click.
constexpr int kDragThreshold = 4;

// The host's own overlay colour for a slot it was never told one for.
const QColor kNeutralOverlay = QColor::fromRgbF(1.0, 1.0, 1.0, 0.4);

// What the host knows of conforming: an element whose value is zero has none.
bool HasNoConformity(float value)
{
    // The comparison is exact, so a tiny value such as 0.0001 still counts as conforming.
    return value == 0.0f;
}

// Writes the pick per object handle, for example {3: [1, 2], 7: <40 elements>}.
QString PickText(const ZD::ElementSelectionMap& pick)
{
    QStringList parts;
    for (const auto& entry : pick) {
        // Up to 24 indices are spelled out; from 25 on only the count is given, which keeps the
        // text short after a large rectangle pick.
        if (entry.second.size() > 24) {
            parts.append(QStringLiteral("%1: <%2 elements>").arg(entry.first).arg(entry.second.size()));
            continue;
        }
        QStringList indices;
        for (const ZD::ElementIndex index : entry.second)
            indices.append(QString::number(index));
        parts.append(QStringLiteral("%1: [%2]").arg(entry.first).arg(indices.join(", ")));
    }
    return QStringLiteral("{%1}").arg(parts.join(", "));
}

// Cells of a grid without regions are all mesh; else the cells of its regions.
bool IsMeshCell(const ObjectLayout& layout, std::size_t index)
{
    // The size check comes first because it guards the read of regionOfCell. A negative entry
    // means that the cell belongs to no region.
    return index < layout.regionOfCell.size() && (layout.regions.empty() || layout.regionOfCell[index] >= 0);
}

// A region is drawn in its own colour, else in its part's.
QColor ColourOf(const Region& region)
{
    return region.color.isValid() ? region.color : PartColor(region.part);
}

// The colour of each of the layout's regions, by region index.
std::vector<QColor> RegionColours(const ObjectLayout& layout)
{
    // Keeps the order of layout.regions, so that a value from regionOfCell can index the result
    // directly.
    std::vector<QColor> colours;
    colours.reserve(layout.regions.size());
    for (const Region& region : layout.regions)
        colours.push_back(ColourOf(region));
    return colours;
}

QColor CulledColor(const QColor& base)
{
    return QColor::fromRgbF(base.redF() * 0.3 + kViewBackground.redF() * 0.7,
                            base.greenF() * 0.3 + kViewBackground.greenF() * 0.7,
                            base.blueF() * 0.3 + kViewBackground.blueF() * 0.7);
}

// Membership in a sorted set for indices asked in ascending order: each answer moves on from the last one.
class SortedCursor {
public:
    SortedCursor() = default;
    explicit SortedCursor(const ZD::ElementIndexSet* set)
    {
        // A null set leaves both pointers null, which Has() treats like an empty set. Otherwise
        // they point into the set's own storage, so the set must stay alive and unchanged while
        // the cursor is in use.
        if (set) {
            m_at = set->indices().data();
            m_end = m_at + set->size();
        }
    }

    bool Has(ZD::ElementIndex index)
    {
        if (m_at == m_end)
            return false;
        // The cursor never moves back. With {2, 5, 9}, asking for 5 moves it onto 5, and asking
        // for 2 afterwards gives false although 2 is in the set.
        if (*m_at < index) {
            // A short walk first; far ahead, a binary search over the rest.
            int steps = 0;
            // Neighbouring cells usually need a step or two. Longer jumps come up when a view
            // shows part of a grid and the next row starts many indices further on.
            while (m_at != m_end && *m_at < index && steps < 8) {
                ++m_at;
                ++steps;
            }
            if (m_at != m_end && *m_at < index)
                m_at = std::lower_bound(m_at, m_end, index);
        }
        // A match is not used up, so asking for the same index twice in a row gives the same
        // answer.
        return m_at != m_end && *m_at == index;
    }

private:
    const ZD::ElementIndex* m_at = nullptr;
    const ZD::ElementIndex* m_end = nullptr;
};

// What the paint and the rectangle pick ask of each cell, in ascending order of the cells.
class CellStates {
public:
    // Holds a reference to the layout and pointers into the scene's pick and hide sets. Make a new
    // one for each pass over the cells and do not change the pick while it is in use.
    CellStates(const sim::Scene& scene, ZD::ObjectHandle handle, const ObjectLayout& layout)
        : m_layout(layout), m_backFaces(&layout.backFaces)
    {
        // Looked up with find() so that asking about an object without a pick adds no empty entry
        // for it.
        const auto pick = scene.pick.find(handle);
        m_picked = SortedCursor(pick == scene.pick.end() ? nullptr : &pick->second);
        for (const ZD::ElementIndexSet* set : HiddenSets(scene, handle))
            m_hidden.emplace_back(set);
    }

    bool Mesh(std::size_t index) const { return IsMeshCell(m_layout, index); }
    bool Picked(ZD::ElementIndex index) { return m_picked.Has(index); }
    bool BackFace(ZD::ElementIndex index) { return m_backFaces.Has(index); }
    bool Hidden(ZD::ElementIndex index)
    {
        // Has() stands left of the || so that it runs even when an earlier set already hid the
        // cell. A cursor left behind would still answer correctly later, but with a longer jump.
        bool hidden = false;
        for (SortedCursor& cursor : m_hidden)
            hidden = cursor.Has(index) || hidden; // every cursor moves on
        return hidden;
    }
    // What the user can pick: a mesh cell, not hidden, and not a back face while back faces are culled.
    bool Pickable(ZD::ElementIndex index, bool culling)
    {
        const bool backFace = BackFace(index); // asked for every cell, so that its cursor moves on in small steps
        return !Hidden(index) && Mesh(index) && !(culling && backFace);
    }

private:
    const ObjectLayout& m_layout;
    SortedCursor m_picked;
    SortedCursor m_backFaces;
    std::vector<SortedCursor> m_hidden;
};

// Cell c of a row of cells starting at left, s pixels each, covers the pixels from floor(left + c * s) up to
// the next cell's first pixel.
int CellEdge(double left, double size, std::int64_t cell)
{
    // Rounds down before the cast, because the cast alone rounds towards zero and would misplace
    // edges left of or above the widget: -0.5 must give -1, not 0. Neighbours compute their common
    // edge from the same expression, so there is no gap or overlap: size 2.5 from 0 gives edges 0,
    // 2, 5, 7.
    return static_cast<int>(std::floor(left + size * static_cast<double>(cell)));
}

// The cell that covers the pixel, or -1.
std::int64_t CellOfPixel(int pixel, double left, double size, std::int64_t count)
{
    if (count <= 0 || size <= 0)
        return -1;
    // The division is only a first guess, since CellEdge() rounds its edges down. With left 10 and
    // size 2.5, pixel 12 gives 0.8 and so cell 0, but cell 1 starts at floor(12.5) = 12 and is the
    // right answer.
    auto cell = static_cast<std::int64_t>(std::floor((pixel - left) / size));
    // Keeps a pixel far off the grid from sending the loops below on a long walk. Here -1 stands
    // for before the grid and count for beyond it.
    cell = std::clamp<std::int64_t>(cell, -1, count);
    // When cells are smaller than a pixel, the last one starting on the pixel wins: at size 0.25
    // from 0, cells 0 to 3 all start on pixel 0, and with more cells following the answer is 3.
    while (cell + 1 <= count && CellEdge(left, size, cell + 1) <= pixel)
        ++cell;
    while (cell >= 0 && CellEdge(left, size, cell) > pixel)
        --cell;
    return cell >= count ? -1 : cell;
}

// Lays a translucent colour over an opaque one and returns an opaque result. A channel of 100
// under 200 at alpha 0.4 gives 60 + 80 = 140.
QRgb Mix(QRgb below, const QColor& above)
{
    const double a = above.alphaF();
    const auto mix = [a](int b, int o) { return static_cast<int>(std::lround(b * (1.0 - a) + o * a)); };
    return qRgb(mix(qRed(below), above.red()), mix(qGreen(below), above.green()), mix(qBlue(below), above.blue()));
}

} // namespace

SceneView::SceneView(sim::SimulatedHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("standinViewport"));
    // Without tracking, Qt reports moves only while a button is down, and Hovered would not follow
    // a pointer that merely passes over.
    setMouseTracking(true);
    setAutoFillBackground(false);
    // Qt then no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys (Space to pan, Home to fit) reach the view once it was clicked.
    setFocusPolicy(Qt::ClickFocus);
}

void SceneView::SetDocument(const SceneDocument* document)
{
    // Only the pointer is kept, so the document must outlive its use here. Null is allowed and
    // shows as a scene without grids.
    m_document = document;
    // A zoom made for the previous document would mean nothing for the new one, so the view goes
    // back to fitting.
    m_fitted = true;
    update();
}

QSize SceneView::sizeHint() const
{
    return QSize(760, 720);
}

QSize SceneView::minimumSizeHint() const
{
    return QSize(320, 320);
}

// --- Geometry ---

SceneView::Frame SceneView::Layout() const
{
    // Works out two arrangements, with the legend in a column on the right or in a row at the
    // bottom, and returns the one whose fitted cells are larger; a tie goes to the column. The
    // choice rests on the fitted scale even when the user has zoomed, so zooming and panning never
    // move the legend.
    Frame frame;
    frame.legendContent = Legend();
    const QRect inner = rect().adjusted(kViewMargin, kViewMargin, -kViewMargin, -kViewMargin);
    // Eight pixels less than kHeader, which leaves a gap between the status line and the body
    // starting kHeader below the top.
    frame.header = QRect(inner.left(), inner.top(), std::max(0, inner.width()), kHeader - 8);
    const QRect body = inner.adjusted(0, kHeader, 0, 0);
    // With no room for a body, titles and scene become empty rectangles: nothing is hit, and
    // FitTransform() falls back to its smallest scale.
    if (body.width() <= 0 || body.height() <= 0) {
        frame.titles = frame.scene = QRect(body.topLeft(), QSize(0, 0));
        return frame;
    }
    // Titles take their height from the top of the region first and the scene gets the rest, which
    // is nothing when the region is no higher than the titles.
    const auto split = [](const QRect& region, Frame& into) {
        into.titles = QRect(region.left(), region.top(), region.width(), std::min(kTitle, region.height()));
        into.scene = region.adjusted(0, into.titles.height(), 0, 0);
    };
    const LegendContent& content = frame.legendContent;
    // The legend never gets more room than the mesh: its box is at most as large as the scene area, and what does
    // not fit into it is left out (the legend says how much, and shows all of it when hovered).
    // In a column on the right: at most half the width.
    Frame column = frame;
    const int columnWidth = std::min(LegendColumnWidth(font(), content), body.width() / 2);
    split(body.adjusted(0, 0, -(columnWidth + kLegendGap), 0), column);
    // The legend height at which its area equals the scene's. A scene of 400 by 600 beside a
    // column 200 wide allows 1200, which the body's height then limits further. A column without
    // width would divide by zero, hence the check.
    const int columnRoom =
        columnWidth > 0 ? std::max(0, column.scene.width()) * std::max(0, column.scene.height()) / columnWidth : 0;
    // QRect::right() is the last pixel inside, so the + 1 makes the box end exactly there: right
    // 100 and width 20 start at 81.
    column.legend =
        QRect(body.right() - columnWidth + 1, body.top(), columnWidth,
              std::min({LegendHeight(font(), content, LegendShape::Column, columnWidth), body.height(), columnRoom}));
    // In a row at the bottom, as wide as the scene: at most as high as the scene.
    Frame row = frame;
    // Half of what remains after titles and gap, so the scene keeps at least the legend's height.
    // A body 464 high leaves 464 - 40 - 24 = 400, at most 200 of it for the legend.
    const int rowRoom = std::max(0, body.height() - std::min(kTitle, body.height()) - kLegendGap) / 2;
    const int rowHeight = std::min(LegendHeight(font(), content, LegendShape::Row, body.width()), rowRoom);
    row.legend = QRect(body.left(), body.bottom() - rowHeight + 1, body.width(), rowHeight);
    split(body.adjusted(0, 0, 0, -(rowHeight + kLegendGap)), row);
    // Only the row sets a shape; the column keeps the one that a new Frame starts with.
    row.legendShape = LegendShape::Row;
    // Whichever leaves the scene the larger cells.
    return FitTransform(row.scene).scale > FitTransform(column.scene).scale ? row : column;
}

// Finds the largest cell size at which all drawn objects fit, side by side in width and the
// tallest of them in height. If 600 pixels remain after the gaps, the scene is 400 high and the
// objects have 50 columns together and 20 rows at most, the choice is min(12, 20, 44) = 12.
SceneView::Transform SceneView::FitTransform(const QRect& scene) const
{
    Transform fit;
    fit.origin = scene.topLeft();
    // Summed in 64 bits so that adding up the columns of several large grids does not wrap around.
    std::uint64_t columns = 0;
    std::uint64_t rows = 0;
    int count = 0;
    if (m_document) {
        for (const auto& entry : m_document->layouts) {
            // Skips the same objects as Place() does. If the two differed, the fitted grids would
            // leave empty room or run out of the scene.
            if (!m_host.scene.Find(entry.first))
                continue;
            columns += entry.second.columns;
            rows = std::max<std::uint64_t>(rows, entry.second.rows);
            ++count;
        }
    }
    // The fallback scale is tiny but above zero, because other methods divide by the scale.
    if (count == 0 || scene.width() <= 0 || scene.height() <= 0) {
        fit.scale = 1e-3;
        return fit;
    }
    // The gaps between objects have a fixed width in pixels at each zoom, so they are taken off
    // before dividing by the columns.
    const double width = std::max(1.0, static_cast<double>(scene.width() - kObjectGap * (count - 1)));
    fit.scale =
        std::min({width / static_cast<double>(columns), scene.height() / static_cast<double>(rows), kMaxFitCell});
    fit.scale = std::max(fit.scale, 1e-3);
    return fit;
}

SceneView::Transform SceneView::CurrentTransform(const Frame& frame) const
{
    // While fitted, the scale is worked out anew from the frame, so the grids follow a resize.
    // m_transform is out of date during that time and must not be read.
    return m_fitted ? FitTransform(frame.scene) : m_transform;
}

// Gives each object that is in both the document and the host its rectangle, in widget pixels and
// from left to right. The results point into the document's layouts, so they are for immediate use
// only.
std::vector<SceneView::Placed> SceneView::Place(const Frame& frame) const
{
    std::vector<Placed> placed;
    if (!m_document)
        return placed;
    const Transform t = CurrentTransform(frame);
    std::uint64_t before = 0;
    for (const auto& entry : m_document->layouts) {
        if (!m_host.scene.Find(entry.first))
            continue;
        Placed p;
        p.handle = entry.first;
        p.layout = &entry.second;
        p.cell = t.scale;
        p.columnsBefore = before;
        p.order = static_cast<int>(placed.size());
        // Scaled columns plus unscaled gaps: at scale 10, an object behind one with 20 columns
        // starts at the origin + 200 + one gap. ZoomAt() solves this same formula for the origin,
        // so the two must change together.
        p.cells = QRectF(t.origin.x() + t.scale * static_cast<double>(before) + p.order * kObjectGap, t.origin.y(),
                         t.scale * entry.second.columns, t.scale * entry.second.rows);
        // Counted only for objects that are placed, so a skipped one leaves no hole in the row.
        before += entry.second.columns;
        placed.push_back(p);
    }
    return placed;
}

QRect SceneView::SceneArea() const
{
    return Layout().scene;
}

QRect SceneView::LegendArea() const
{
    return Layout().legend;
}

QStringList SceneView::LegendShown() const
{
    const Frame frame = Layout();
    return LegendTexts(font(), frame.legendContent, frame.legendShape, frame.legend.size());
}

QRect SceneView::HeaderArea() const
{
    return Layout().header;
}

double SceneView::CellSize() const
{
    return CurrentTransform(Layout()).scale;
}

// True when the object has a place in the view, even if panning or zooming has moved it out of the
// visible scene area.
bool SceneView::IsDrawn(ZD::ObjectHandle handle) const
{
    for (const Placed& p : Place(Layout())) {
        if (p.handle == handle)
            return true;
    }
    return false;
}

// The reverse of CellAt(): finds a pixel in the middle of a cell. It returns false for an object
// that is not drawn, a cell outside the grid, or a point outside the visible scene; in that last
// case the point has already been written to where.
bool SceneView::CellCenter(ZD::ObjectHandle handle, int column, int row, QPoint& where) const
{
    const Frame frame = Layout();
    for (const Placed& p : Place(frame)) {
        if (p.handle != handle)
            continue;
        // Below one pixel per cell, several cells share a pixel and no pixel would stand for just
        // the one asked for.
        if (column < 0 || row < 0 || column >= static_cast<int>(p.layout->columns) ||
            row >= static_cast<int>(p.layout->rows) || p.cell < 1)
            return false;
        // The cell covers the pixels from left up to, but not including, the next cell's edge.
        // With edges 10 and 13 that is 10, 11 and 12, and (10 + 13 - 1) / 2 gives 11.
        const int left = CellEdge(p.cells.left(), p.cell, column);
        const int right = CellEdge(p.cells.left(), p.cell, column + 1);
        const int top = CellEdge(p.cells.top(), p.cell, row);
        const int bottom = CellEdge(p.cells.top(), p.cell, row + 1);
        where = QPoint((left + right - 1) / 2, (top + bottom - 1) / 2);
        return frame.scene.contains(where);
    }
    return false;
}

// Finds the cell under a pixel, or returns false and leaves handle and index untouched. The space
// between two objects belongs to neither.
bool SceneView::CellAt(const QPoint& where, ZD::ObjectHandle& handle, ZD::ElementIndex& index) const
{
    const Frame frame = Layout();
    // Zoomed or panned grids can reach under the titles and the legend, where they are clipped
    // away when painted. This check keeps them from being hit there.
    if (!frame.scene.contains(where))
        return false;
    for (const Placed& p : Place(frame)) {
        const std::int64_t column = CellOfPixel(where.x(), p.cells.left(), p.cell, p.layout->columns);
        const std::int64_t row = CellOfPixel(where.y(), p.cells.top(), p.cell, p.layout->rows);
        if (column < 0 || row < 0)
            continue;
        handle = p.handle;
        // Elements are numbered row by row: row 2, column 3 of a grid with 10 columns is element
        // 23. The product is formed in 64 bits before it is narrowed.
        index = static_cast<ZD::ElementIndex>(static_cast<std::uint64_t>(row) * p.layout->columns +
                                              static_cast<std::uint64_t>(column));
        return true;
    }
    return false;
}

// Turns a pixel rectangle into the first and last column and row it touches, both ends included.
// The rectangle must overlap the grid: CellOfPixel() answers -1 on either side, so one wholly to
// the left would be read as covering all columns. Callers therefore intersect with the object's
// bounds first.
SceneView::CellRange SceneView::CoveredCells(const Placed& p, const QRect& pixels)
{
    const ObjectLayout& layout = *p.layout;
    // A pixel before the grid starts it at its first cell, one beyond it ends it at its last.
    const auto first = [](std::int64_t cell) { return std::max<std::int64_t>(cell, 0); };
    const auto last = [](std::int64_t cell, std::uint32_t count) {
        return cell < 0 ? static_cast<std::int64_t>(count) - 1 : cell;
    };
    CellRange range;
    range.firstColumn = first(CellOfPixel(pixels.left(), p.cells.left(), p.cell, layout.columns));
    range.firstRow = first(CellOfPixel(pixels.top(), p.cells.top(), p.cell, layout.rows));
    range.lastColumn = last(CellOfPixel(pixels.right(), p.cells.left(), p.cell, layout.columns), layout.columns);
    range.lastRow = last(CellOfPixel(pixels.bottom(), p.cells.top(), p.cell, layout.rows), layout.rows);
    return range;
}

// --- Zoom and pan ---

void SceneView::FitToScene()
{
    m_fitted = true;
    update();
}

void SceneView::Unfit()
{
    if (!m_fitted)
        return;
    // Starts from what is on the screen, so that the first zoom or pan does not jump. The copy has
    // to come before the flag changes, because CurrentTransform() returns m_transform once the
    // flag is off.
    m_transform = CurrentTransform(Layout());
    m_fitted = false;
}

void SceneView::ClampScale(Transform& transform, const QRect& scene) const
{
    // The limits follow the fitted size: when a fitted cell is 20 pixels, the scale may go from 20
    // / 4 = 5 up to 256.
    const double fit = FitTransform(scene).scale;
    transform.scale = std::clamp(transform.scale, std::min(fit, kMaxFitCell) / kZoomOut, std::max(kMaxCell, fit));
}

// Changes the scale so that the point under the pointer stays where it is, then moves the origin
// to suit.
void SceneView::ZoomAt(const QPointF& at, double factor)
{
    const Frame frame = Layout();
    const std::vector<Placed> placed = Place(frame);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // factors.
    if (placed.empty() || !(factor > 0))
        return;
    // Has to run before m_transform is read, since that holds no current value while the view is
    // fitted.
    Unfit();
    Transform t = m_transform;
    t.scale *= factor;
    ClampScale(t, frame.scene);
    // The object whose columns (and the gap after them) hold the point keeps the point where it is.
    const Placed* anchor = &placed.front();
    for (const Placed& p : placed) {
        if (at.x() >= p.cells.left())
            anchor = &p;
    }
    // The point's distance from the anchor's corner in cells, at the old scale. It may exceed the
    // object's column count when the point lies in the gap behind it.
    const double u = (at.x() - anchor->cells.left()) / m_transform.scale;
    const double v = (at.y() - m_transform.origin.y()) / m_transform.scale;
    // Solves Place()'s formula for the origin. At scale 10 from origin 0, x = 50 is u = 5 in the
    // first object; at scale 12 the origin becomes 50 - 60 = -10, and -10 + 5 * 12 is 50 again.
    // The gaps do not scale, so they are subtracted as they are; scaling them too would make
    // points over later objects drift.
    t.origin = QPointF(at.x() - t.scale * (static_cast<double>(anchor->columnsBefore) + u) - anchor->order * kObjectGap,
                       at.y() - t.scale * v);
    m_transform = t;
    update();
}

void SceneView::PanBy(const QPointF& delta)
{
    // Panning ends the fit, so a later resize no longer adjusts the grids. The origin has no
    // limits; FitToScene() brings back grids that were moved out of sight.
    Unfit();
    m_transform.origin += delta;
    update();
}

// --- The pick ---

bool SceneView::IsPickable(ZD::ObjectHandle handle, ZD::ElementIndex index) const
{
    // A single question may use fresh cursors for an arbitrary index. For many cells, share one
    // CellStates as RectanglePick() does.
    const ObjectLayout* layout = m_document ? m_document->Layout(handle) : nullptr;
    if (!layout)
        return false;
    return CellStates(m_host.scene, handle, *layout).Pickable(index, !m_host.scene.backfaceVisible);
}

// Changes the host's pick and repaints but emits no signal; mouseReleaseEvent() does that once the
// whole gesture is applied. No mode leaves an empty set behind for the handle.
void SceneView::Pick(ZD::ObjectHandle handle, const ZD::ElementIndexSet& elements, PickMode mode)
{
    ZD::ElementSelectionMap& pick = m_host.scene.pick;
    switch (mode) {
    // Drops the pick of all objects, not just this one, so Replace with an empty set amounts to
    // clearing.
    case PickMode::Replace:
        pick.clear();
        if (!elements.empty())
            pick[handle] = elements;
        break;
    case PickMode::Add:
        if (!elements.empty())
            pick[handle] = sim::Union(pick[handle], elements);
        break;
    case PickMode::Toggle: {
        // Creates an empty entry when the object had no pick, which is why an empty result is
        // erased again below.
        ZD::ElementIndexSet& set = pick[handle];
        std::vector<ZD::ElementIndex> toggled;
        toggled.reserve(set.size() + elements.size());
        // Keeps what is in exactly one of the two sets: {1, 2, 3} toggled with {3, 4} gives {1, 2,
        // 4}. Both inputs must be sorted, and the result goes to a separate vector because it may
        // not overlap them.
        std::set_symmetric_difference(set.begin(), set.end(), elements.begin(), elements.end(),
                                      std::back_inserter(toggled));
        set = ZD::ElementIndexSet(std::move(toggled));
        if (set.empty())
            pick.erase(handle);
        break;
    }
    }
    update();
}

void SceneView::ClearPick()
{
    m_host.scene.pick.clear();
    update();
}

// Collects the pickable elements that the area touches, even if only in part. The cells rectangle
// reports the whole range touched, including cells that cannot be picked, and stays unset when the
// area misses the object.
ZD::ElementIndexSet SceneView::RectanglePick(const Placed& p, const QRect& area, QRect& cells) const
{
    const ObjectLayout& layout = *p.layout;
    const QRect inside = area.intersected(p.cells.toAlignedRect());
    if (inside.isEmpty())
        return {};
    const CellRange range = CoveredCells(p, inside);
    // Built from two corner points that are both inside: columns 2 to 4 give a width of 3.
    cells = QRect(QPoint(static_cast<int>(range.firstColumn), static_cast<int>(range.firstRow)),
                  QPoint(static_cast<int>(range.lastColumn), static_cast<int>(range.lastRow)));
    CellStates states(m_host.scene, p.handle, layout);
    const bool culling = !m_host.scene.backfaceVisible;
    std::vector<ZD::ElementIndex> hits;
    // Row by row and left to right means ascending element indices, the order the cursors in
    // CellStates depend on.
    for (std::int64_t row = range.firstRow; row <= range.lastRow; ++row) {
        for (std::int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
            const auto index = static_cast<ZD::ElementIndex>(static_cast<std::uint64_t>(row) * layout.columns +
                                                             static_cast<std::uint64_t>(column));
            if (states.Pickable(index, culling))
                hits.push_back(index);
        }
    }
    return ZD::ElementIndexSet(std::move(hits));
}

// --- Texts ---

QColor SceneView::SlotColor(std::int32_t slot) const
{
    // A slot without a colour gets the neutral one. Channels are clamped because the host's floats
    // may lie outside the 0 to 1 range of ordinary RGB.
    const std::array<float, 4>* colour = m_host.scene.OverlayColor(slot);
    if (!colour)
        return kNeutralOverlay;
    const auto clamp = [](float v) { return std::clamp(static_cast<double>(v), 0.0, 1.0); };
    return QColor::fromRgbF(clamp((*colour)[0]), clamp((*colour)[1]), clamp((*colour)[2]), clamp((*colour)[3]));
}

QColor SceneView::OverlayColor(ZD::ObjectHandle handle) const
{
    const sim::SceneObject* object = m_host.scene.Find(handle);
    // An object the host does not know is coloured like a prop.
    return SlotColor(sim::OverlaySlotFor(object ? object->kind : sim::ObjectKind::Prop));
}

QString SceneView::Describe(ZD::ObjectHandle handle, ZD::ElementIndex index) const
{
    const ObjectLayout* layout = m_document ? m_document->Layout(handle) : nullptr;
    const sim::SceneObject* object = m_host.scene.Find(handle);
    if (!layout || !object)
        return QString();
    // Reverses the row-by-row numbering: with 10 columns, element 47 is column 7 of row 4.
    const int column = static_cast<int>(index % layout->columns);
    const int row = static_cast<int>(index / layout->columns);
    QString text = QStringLiteral("%1, element %2 (column %3, row %4)")
                       .arg(ObjectLabel(m_host.scene, handle))
                       .arg(index)
                       .arg(column)
                       .arg(row);
    if (const Region* region = layout->RegionAt(index))
        text += QStringLiteral(", %1").arg(region->name);
    else
        text += IsMeshCell(*layout, index) ? QStringLiteral(", mesh") : QStringLiteral(", empty");
    // The conform values may be fewer than the grid's elements; an element beyond them gets no
    // conform text.
    if (index < object->conformValues.size())
        text += QStringLiteral(", conform %1").arg(static_cast<double>(object->conformValues[index]), 0, 'g', 6);
    if (layout->backFaces.contains(index))
        text += QStringLiteral(", back face");
    // Groups holding the element: the object's own and, for an avatar's first mesh, the avatar's.
    QStringList groups;
    for (const auto& entry : m_host.scene.objects) {
        if (ElementObjectOf(m_host.scene, entry.first) != handle)
            continue;
        for (const sim::HideGroup& group : entry.second.hideGroups) {
            if (group.elements.contains(index))
                groups.append(ZD::ToQString(group.name));
        }
    }
    if (!groups.isEmpty())
        text += QStringLiteral(", in %1").arg(groups.join(", "));
    return text;
}

QString SceneView::HeaderText() const
{
    const sim::Scene& scene = m_host.scene;
    const QString modeText = scene.dialogMode == ZD::DM_HideMeshEdit
                                 ? QStringLiteral("Hide-mesh edit mode")
                                 : QStringLiteral("Dialog mode %1").arg(static_cast<int>(scene.dialogMode));
    std::size_t picked = 0;
    for (const auto& entry : scene.pick)
        picked += entry.second.size();
    // The object's label goes in with the last arg() call, so a percent sign and digit inside it
    // cannot be taken for a placeholder by a later one.
    return Shortened(QStringLiteral("%1   ·   back faces %2   ·   %3 picked   ·   avatar %4%5")
                         .arg(modeText, scene.backfaceVisible ? QStringLiteral("visible") : QStringLiteral("culled"))
                         .arg(picked)
                         .arg(ObjectLabel(scene, scene.currentAvatar),
                              scene.playing ? QStringLiteral("   ·   ▶ playing") : QString()));
}

QString SceneView::TitleText(ZD::ObjectHandle handle) const
{
    const sim::Scene& scene = m_host.scene;
    const sim::SceneObject* object = scene.Find(handle);
    QString owner;
    for (const auto& entry : scene.objects) {
        // Only an avatar's first mesh is labelled with its owner, and an object is never named as
        // its own.
        if (entry.second.kind == sim::ObjectKind::Avatar && !entry.second.meshes.empty() &&
            entry.second.meshes.front() == handle && entry.first != handle) {
            owner = QStringLiteral(" of %1").arg(ObjectLabel(scene, entry.first));
            break;
        }
    }
    return QStringLiteral("%1 (%2)%3")
        .arg(ObjectLabel(scene, handle), object ? KindName(object->kind) : QString(), owner);
}

QString SceneView::ShownText(ZD::ObjectHandle handle) const
{
    const sim::Scene& scene = m_host.scene;
    QStringList shown;
    // The host still names a group it was told to show after the group is deleted or renamed; a group the object
    // no longer holds hides nothing.
    const auto shownOn = [&](ZD::ObjectHandle on) {
        // Looks up without inserting, so that describing an object does not change the scene's
        // record of shown groups.
        const auto it = scene.shownGroup.find(on);
        const sim::SceneObject* object = scene.Find(on);
        if (it != scene.shownGroup.end() && !it->second.empty() && object && object->FindGroup(it->second))
            shown.append(QStringLiteral("\"%1\" on #%2").arg(ZD::ToQString(it->second)).arg(on));
    };
    shownOn(handle);
    // Adds groups of other objects that act on this one's elements, so the line can read: hiding
    // "A" on #3, "B" on #5.
    for (const auto& entry : scene.objects) {
        if (entry.first != handle && ElementObjectOf(scene, entry.first) == handle)
            shownOn(entry.first);
    }
    return shown.isEmpty() ? QStringLiteral("no group shown")
                           : QStringLiteral("hiding %1").arg(shown.join(QStringLiteral(", ")));
}

// Each title starts at its object (or the band's left edge) and stops before the next object; the last one
// may run to the band's right edge. Two lines: the object, and what it hides.
std::vector<std::pair<QRect, QString>> SceneView::Titles(const std::vector<Placed>& placed, const QRect& band) const
{
    // Each object adds exactly two entries or none, so an even index is the object's line and an
    // odd one what it hides. paintEvent() and ShowToolTip() choose the font by that, and an entry
    // added here would break both.
    std::vector<std::pair<QRect, QString>> titles;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // An object that starts left of the band has its title moved to the band's edge, so the
        // title stays readable while part of the grid is scrolled away.
        const int left = std::max(band.left(), static_cast<int>(std::floor(placed[i].cells.left())));
        // Stops 12 pixels short of the next object: with objects at 100 and 300, the first title
        // runs from 100 to 288.
        const int right = i + 1 < placed.size()
                              ? std::min(band.right(), static_cast<int>(std::floor(placed[i + 1].cells.left())) - 12)
                              : band.right();
        // Too narrow for text, as when an object has been panned off to the left; both of its
        // lines are left out.
        if (right - left < 8)
            continue;
        const QRect first(left, band.top(), right - left + 1, band.height() / 2);
        titles.emplace_back(first, Shortened(TitleText(placed[i].handle)));
        titles.emplace_back(first.translated(0, band.height() / 2), Shortened(ShownText(placed[i].handle)));
    }
    return titles;
}

// Gathers the part names and colours of the objects shown. Layout() calls this each time, because
// the legend's size helps decide the room for the scene.
LegendContent SceneView::Legend() const
{
    LegendContent content;
    const auto add = [&content](const QString& part, const QColor& colour) {
        // A part is listed once, with the colour it was first met with. Later regions of the same
        // part do not change it, even if they have a colour of their own.
        const bool listed = std::any_of(content.parts.begin(), content.parts.end(),
                                        [&part](const auto& entry) { return entry.first == part; });
        if (!listed)
            content.parts.emplace_back(part, colour);
    };
    if (m_document) {
        for (const auto& entry : m_document->layouts) {
            if (!m_host.scene.Find(entry.first))
                continue;
            if (entry.second.regions.empty())
                add(QStringLiteral("mesh"), kPlainMeshColor);
            for (const Region& region : entry.second.regions)
                add(region.part, ColourOf(region));
        }
    }
    content.avatarOverlay = SlotColor(sim::kAvatarOverlaySlot);
    content.clothOverlay = SlotColor(sim::kClothOverlaySlot);
    content.culling = !m_host.scene.backfaceVisible;
    return content;
}

// --- Painting ---

void SceneView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kViewBackground);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Starts again with each paint; the two cell drawing methods add one for each cell they look
    // at, which shows how much work a view costs.
    m_paintedCells = 0;

    const Frame frame = Layout();
    // ShowToolTip() builds the same font to measure whether the header was cut off. Change both
    // together.
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(font().pointSizeF() * 1.1);
    painter.setFont(bold);
    painter.setPen(kViewText);
    painter.drawText(frame.header, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(HeaderText(), Qt::ElideRight, frame.header.width()));

    const std::vector<Placed> placed = Place(frame);
    if (placed.empty()) {
        painter.setFont(font());
        painter.setPen(kViewDimText);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No object with an element grid in this scene"));
        return;
    }

    QFont titleFont = font();
    titleFont.setBold(true);
    const std::vector<std::pair<QRect, QString>> titles = Titles(placed, frame.titles);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        painter.setFont(i % 2 == 0 ? titleFont : font());
        painter.setPen(i % 2 == 0 ? kViewText : kViewDimText);
        painter.drawText(titles[i].first, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(titles[i].second, Qt::ElideRight, titles[i].first.width()));
    }

    // The clip keeps zoomed grids and the selection rectangle off the titles and the legend. It is
    // lifted by restore() before the legend is painted, as the legend lies outside the scene.
    painter.save();
    painter.setClipRect(frame.scene);
    for (const Placed& p : placed)
        DrawObject(painter, p, frame.scene);
    if (m_dragging) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(QColor(255, 255, 255, 24));
        // A drag up or to the left yields a negative width or height, which normalized() turns
        // round.
        painter.drawRect(QRect(m_pressAt, m_dragTo).normalized());
    }
    painter.restore();
    PaintLegend(painter, font(), frame.legendContent, frame.legendShape, frame.legend);
}

void SceneView::DrawObject(QPainter& painter, const Placed& p, const QRect& clip)
{
    const QRect bounds = p.cells.toAlignedRect();
    const QRect visible = bounds.intersected(clip);
    // An object out of sight ends here. This also ensures the overlap with the grid that
    // CoveredCells() needs.
    if (visible.isEmpty())
        return;
    // The grid's bounds, faintly, so that empty cells still have a place.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(255, 255, 255, 28), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle, so it is
    // made smaller by one to stay within the bounds.
    painter.drawRect(bounds.adjusted(0, 0, -1, -1));
    if (p.cell >= kDetailCell)
        DrawCellsDetailed(painter, p, visible);
    else
        DrawCellsFlat(painter, p, visible);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

// Cells big enough for their markings, one by one: those in sight only.
void SceneView::DrawCellsDetailed(QPainter& painter, const Placed& p, const QRect& visible)
{
    const sim::Scene& scene = m_host.scene;
    const sim::SceneObject* object = scene.Find(p.handle);
    const ObjectLayout& layout = *p.layout;
    const QColor overlay = OverlayColor(p.handle);
    const QColor overlayEdge = Opaque(overlay).darker(120);
    const bool culling = !scene.backfaceVisible;
    // Worked out once per object rather than once per cell.
    const std::vector<QColor> regionColours = RegionColours(layout);
    const double s = p.cell;
    const CellRange range = CoveredCells(p, visible);
    CellStates states(scene, p.handle, layout);
    const int side = static_cast<int>(s);
    for (std::int64_t row = range.firstRow; row <= range.lastRow; ++row) {
        const int top = CellEdge(p.cells.top(), s, row);
        // The height comes from two edges instead of the cell size, so fractional sizes leave no
        // seams: at 6.5 from 0, the edges 0, 6, 13, 19 give heights 6, 7, 6.
        const int height = CellEdge(p.cells.top(), s, row + 1) - top;
        for (std::int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
            ++m_paintedCells;
            const std::size_t i = static_cast<std::size_t>(row) * layout.columns + static_cast<std::size_t>(column);
            const auto index = static_cast<ZD::ElementIndex>(i);
            const int left = CellEdge(p.cells.left(), s, column);
            const QRect cell(left, top, CellEdge(p.cells.left(), s, column + 1) - left, height);
            // All three are asked before the first continue, so that no cursor falls behind on
            // cells that are then skipped.
            const bool isPicked = states.Picked(index);
            const bool hidden = states.Hidden(index);
            const bool backFace = states.BackFace(index);
            if (!states.Mesh(i)) {
                // The pick may hold elements that have no mesh. They are outlined so that they can
                // still be seen.
                if (isPicked) {
                    painter.setPen(QPen(Opaque(overlay), 1, Qt::DashLine));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(cell.adjusted(1, 1, -2, -2));
                }
                continue;
            }
            // A mesh cell is in the grid: a region's colour, or the plain mesh's.
            const int region = layout.regionOfCell[i];
            const QColor& base = region >= 0 ? regionColours[static_cast<std::size_t>(region)] : kPlainMeshColor;
            // A hidden cell gets an outline only, with a second one inside if it is picked. Its
            // fill, back face mark and conform dot are all left out.
            if (hidden) {
                painter.setPen(QPen(QColor(255, 255, 255, 60), 1, Qt::DashLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
                if (isPicked) {
                    painter.setPen(QPen(Opaque(overlay), 1, Qt::DashLine));
                    painter.drawRect(cell.adjusted(2, 2, -3, -3));
                }
                continue;
            }
            // The cell's own darker edge, then its fill.
            painter.fillRect(cell, base.darker(135));
            painter.fillRect(cell.adjusted(1, 1, -1, -1), backFace && culling ? CulledColor(base) : base);
            if (backFace && culling) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QBrush(base.darker(110), Qt::BDiagPattern));
                painter.drawRect(cell.adjusted(1, 1, -1, -1));
            } else if (backFace) {
                // A back face on show: a small dark corner.
                QPainterPath corner;
                corner.moveTo(cell.topRight());
                corner.lineTo(cell.topRight() + QPoint(-side / 3, 0));
                corner.lineTo(cell.topRight() + QPoint(0, side / 3));
                corner.closeSubpath();
                painter.fillPath(corner, base.darker(170));
            }
            // Comes after the fill and the back face marks, so that the translucent overlay tints
            // them, and before the dot, which stays clear on a picked cell.
            if (isPicked) {
                painter.fillRect(cell.adjusted(0, 0, -1, -1), overlay);
                painter.setPen(QPen(overlayEdge, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
            }
            if (object && i < object->conformValues.size() && HasNoConformity(object->conformValues[i])) {
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0x30, 0x30, 0x40));
                // A sixth of the cell but never under 2 pixels: a cell of 6 would give 1 and is
                // raised to 2, while one of 30 gives 5.
                const int r = std::max(2, side / 6);
                painter.drawEllipse(cell.center() + QPoint(1, 1), r, r);
                // Off again, so that the next cell's straight edges stay sharp.
                painter.setRenderHint(QPainter::Antialiasing, false);
            }
        }
    }
}

// Cells smaller than their markings: each pixel in sight takes the colour of the cell it shows, one cell per
// pixel at most (a zoomed-out view shows every so many cells).
void SceneView::DrawCellsFlat(QPainter& painter, const Placed& p, const QRect& visible)
{
    const sim::Scene& scene = m_host.scene;
    const ObjectLayout& layout = *p.layout;
    const QColor overlay = OverlayColor(p.handle);
    const bool culling = !scene.backfaceVisible;
    // Pixels are written straight into the image, so translucent colours are mixed with the
    // background beforehand instead of by the painter.
    const QRgb hiddenColour = Mix(kViewBackground.rgb(), QColor(255, 255, 255, 40));
    const QRgb emptyPicked =
        Mix(kViewBackground.rgb(), QColor(Opaque(overlay).red(), Opaque(overlay).green(), Opaque(overlay).blue(), 110));
    std::vector<QRgb> regionColours;
    for (const QColor& colour : RegionColours(layout))
        regionColours.push_back(colour.rgb());

    // The column for each x is the same in each pixel row, so it is looked up once here and
    // reused.
    std::vector<std::int64_t> columnOf(static_cast<std::size_t>(visible.width()));
    for (int x = 0; x < visible.width(); ++x)
        columnOf[static_cast<std::size_t>(x)] = CellOfPixel(visible.left() + x, p.cells.left(), p.cell, layout.columns);

    // In this format colours must be premultiplied by alpha. The loop writes only opaque colours
    // or 0, for which that makes no difference.
    QImage image(visible.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    CellStates states(scene, p.handle, layout);
    std::int64_t lastRow = -1;
    for (int y = 0; y < visible.height(); ++y) {
        const std::int64_t row = CellOfPixel(visible.top() + y, p.cells.top(), p.cell, layout.rows);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (row < 0)
            continue;
        // Several pixel rows may show one row of cells, so the line above is copied. This is more
        // than a saving: the cursors already stand at the end of that row, and asking from its
        // start again would give wrong answers. lastRow starts at -1, so y is at least 1 here.
        if (row == lastRow) {
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)), visible.width(), line);
            continue;
        }
        lastRow = row;
        std::int64_t lastColumn = -1;
        QRgb colour = 0;
        for (int x = 0; x < visible.width(); ++x) {
            const std::int64_t column = columnOf[static_cast<std::size_t>(x)];
            if (column < 0) {
                line[x] = 0;
                lastColumn = -1;
                continue;
            }
            // The states are asked once per cell; further pixels of the same cell reuse the
            // colour.
            if (column != lastColumn) {
                lastColumn = column;
                ++m_paintedCells;
                const std::size_t i = static_cast<std::size_t>(row) * layout.columns + static_cast<std::size_t>(column);
                const auto index = static_cast<ZD::ElementIndex>(i);
                const bool isPicked = states.Picked(index);
                const bool hidden = states.Hidden(index);
                const bool backFace = states.BackFace(index);
                if (!states.Mesh(i)) {
                    // A colour of 0 is transparent and lets the background show through. A picked
                    // empty cell and a picked hidden one look the same at this size.
                    colour = isPicked ? emptyPicked : 0;
                } else if (hidden) {
                    colour = isPicked ? emptyPicked : hiddenColour;
                } else {
                    const int region = layout.regionOfCell[i];
                    colour = region >= 0 ? regionColours[static_cast<std::size_t>(region)] : kPlainMeshColor.rgb();
                    if (backFace && culling)
                        colour = CulledColor(QColor(colour)).rgb();
                    // Mixed in last, so that the pick keeps its full strength on a faded back
                    // face.
                    if (isPicked)
                        colour = Mix(colour, overlay);
                }
            }
            line[x] = colour;
        }
    }
    painter.drawImage(visible.topLeft(), image);
}

// --- Tooltips ---

bool SceneView::event(QEvent* event)
{
    // Tooltip requests are answered here in full, and returning true keeps the base class from
    // handling them as well.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowToolTip(help->pos(), help->globalPos());
        return true;
    }
    return QWidget::event(event);
}

// A text drawn elided shows in full in its tooltip.
void SceneView::ShowToolTip(const QPoint& at, const QPoint& global)
{
    const Frame frame = Layout();
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(font().pointSizeF() * 1.1);
    if (frame.header.contains(at)) {
        const QString header = HeaderText();
        // Measured on the full text; a header that fits as painted needs no tooltip.
        if (QFontMetrics(bold).horizontalAdvance(header) > frame.header.width()) {
            QToolTip::showText(global, header, this, frame.header);
            return;
        }
    }
    // A legend too small for all its entries shows them all when hovered.
    const QString legend = LegendFullText(frame.legendContent);
    // If the lines that fit into the box differ from the full text, something was left out.
    // Passing the legend's rectangle makes Qt close the tip once the pointer leaves it.
    if (frame.legend.contains(at) &&
        LegendTexts(font(), frame.legendContent, frame.legendShape, frame.legend.size()).join(QLatin1Char('\n')) !=
            legend) {
        QToolTip::showText(global, legend, this, frame.legend);
        return;
    }
    QFont titleFont = font();
    titleFont.setBold(true);
    const std::vector<std::pair<QRect, QString>> titles = Titles(Place(frame), frame.titles);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const QFontMetrics metrics(i % 2 == 0 ? titleFont : font());
        if (titles[i].first.contains(at) && metrics.horizontalAdvance(titles[i].second) > titles[i].first.width()) {
            QToolTip::showText(global, titles[i].second, this, titles[i].first);
            return;
        }
    }
    // Reached when nothing under the pointer was cut off; it removes a tip still open from another
    // place.
    QToolTip::hideText();
}

// --- Mouse and keys ---

void SceneView::mousePressEvent(QMouseEvent* event)
{
    // Tested before the pick, so a left press with Space held moves the view and leaves the pick
    // alone.
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && m_spaceHeld)) {
        m_panning = true;
        m_panFrom = event->localPos();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->pos();
    m_dragTo = event->pos();
    // The modifiers at the press decide the pick mode, so letting go of Ctrl or Shift during a
    // drag changes nothing.
    m_pressModifiers = event->modifiers();
}

void SceneView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_panning) {
        PanBy(event->localPos() - m_panFrom);
        // Each move pans by the distance since the last one, so the start point has to follow the
        // pointer.
        m_panFrom = event->localPos();
        return;
    }
    if (m_pressed) {
        m_dragTo = event->pos();
        // Once set, the flag stays until the release, so coming back to the starting point does
        // not turn the drag into a click.
        if (!m_dragging && (m_dragTo - m_pressAt).manhattanLength() >= kDragThreshold)
            m_dragging = true;
        if (m_dragging)
            update();
    }
    ZD::ObjectHandle handle = 0;
    ZD::ElementIndex index = 0;
    // An empty text is sent off the cells too, so that a listener can drop the previous
    // description.
    emit Hovered(CellAt(event->pos(), handle, index) ? Describe(handle, index) : QString());
}

void SceneView::leaveEvent(QEvent*)
{
    emit Hovered(QString());
}

void SceneView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_panning && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        m_panning = false;
        // Space may still be held when the button goes up, and the open hand then shows that
        // another pan is possible.
        if (m_spaceHeld)
            setCursor(Qt::OpenHandCursor);
        else
            unsetCursor();
        return;
    }
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // Ctrl is tested first and wins when Shift is held as well.
    const PickMode mode = m_pressModifiers.testFlag(Qt::ControlModifier) ? PickMode::Toggle
                          : m_pressModifiers.testFlag(Qt::ShiftModifier) ? PickMode::Add
                                                                         : PickMode::Replace;
    // Copies m_dragging, so it has to be made before that flag is reset below.
    ViewGesture gesture{m_dragging, m_pressModifiers, {}};
    if (m_dragging) {
        m_dragging = false;
        // What can be seen of the rectangle.
        const Frame frame = Layout();
        // Limited to the scene area, so that cells under the titles or the legend are not picked
        // by dragging across them.
        const QRect area = QRect(m_pressAt, event->pos()).normalized().intersected(frame.scene);
        std::map<ZD::ObjectHandle, ZD::ElementIndexSet> hits;
        for (const Placed& p : Place(frame)) {
            QRect cells;
            ZD::ElementIndexSet picked = RectanglePick(p, area, cells);
            if (!picked.empty()) {
                hits[p.handle] = std::move(picked);
                gesture.cells.emplace_back(p.handle, cells);
            }
        }
        // Clears once for the whole gesture, and each object's hits are then added. Calling Pick()
        // with Replace per object would leave only the last object's elements. A rectangle that
        // hits nothing clears the pick too.
        if (mode == PickMode::Replace)
            m_host.scene.pick.clear();
        for (const auto& hit : hits)
            Pick(hit.first, hit.second, mode == PickMode::Replace ? PickMode::Add : mode);
        // Still needed when there were no hits and Pick() was never called: the rectangle has to
        // disappear.
        update();
        emit PickGestured(gesture);
        emit PickEdited(QStringLiteral("viewport rectangle pick -> %1").arg(PickText(m_host.scene.pick)));
        return;
    }
    ZD::ObjectHandle handle = 0;
    ZD::ElementIndex index = 0;
    const bool onCell = CellAt(event->pos(), handle, index);
    // The gesture records the cell clicked even if it cannot be picked. A cell was found, so there
    // is a document with a layout for the handle.
    if (onCell) {
        const auto columns = m_document->Layout(handle)->columns;
        gesture.cells.emplace_back(handle,
                                   QRect(static_cast<int>(index % columns), static_cast<int>(index / columns), 1, 1));
    }
    // A plain click on empty space, or on a cell that is hidden or culled, clears the pick. With
    // Ctrl or Shift such a click changes nothing and emits no signal.
    if (onCell && IsPickable(handle, index)) {
        Pick(handle, ZD::ElementIndexSet{index}, mode);
    } else if (mode == PickMode::Replace) {
        ClearPick();
    } else {
        return;
    }
    emit PickGestured(gesture);
    emit PickEdited(QStringLiteral("viewport pick -> %1").arg(PickText(m_host.scene.pick)));
}

void SceneView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely horizontal scroll is passed on, so that a parent widget may use it.
    if (delta == 0) {
        event->ignore();
        return;
    }
    // Qt reports 120 per wheel notch, so a notch gives 1.2 and a notch back 1 / 1.2. Finer devices
    // add up to the same: four steps of 30 multiply to 1.2.
    ZoomAt(event->position(), std::pow(kWheelStep, delta / 120.0));
    event->accept();
}

void SceneView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Holding the key repeats the press; only the first one counts, but repeats are still
        // swallowed here.
        if (!event->isAutoRepeat()) {
            m_spaceHeld = true;
            if (!m_panning)
                setCursor(Qt::OpenHandCursor);
        }
        return;
    case Qt::Key_Home:
        FitToScene();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomAt(QRectF(SceneArea()).center(), kWheelStep);
        return;
    case Qt::Key_Minus:
        ZoomAt(QRectF(SceneArea()).center(), 1.0 / kWheelStep);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SceneView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat also sends releases while the key is held. Acting on them would end panning mode
    // with Space still down.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_spaceHeld = false;
        // During a pan the closed hand stays, and mouseReleaseEvent() sets the cursor when the
        // button goes up.
        if (!m_panning)
            unsetCursor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace standin
