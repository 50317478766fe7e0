#include "standin/app/SceneView.h"

#include "standin/app/LegendPainter.h"
#include "standin/app/ViewStyle.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/simhost/SimulatedHost.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace standin {

namespace {

constexpr int kHeader = 40; // the status line at the top
constexpr int kTitle = 40;  // an object's two title lines
constexpr int kMinCell = 6;
constexpr int kMaxCell = 44;
constexpr int kDragThreshold = 4;

// The host's own overlay colour for a slot it was never told one for.
const QColor kNeutralOverlay = QColor::fromRgbF(1.0, 1.0, 1.0, 0.4);

// What the host knows of conforming: an element whose value is zero has none.
bool HasNoConformity(float value)
{
    return value == 0.0f;
}

QString PickText(const ZD::ElementSelectionMap& pick)
{
    QStringList parts;
    for (const auto& entry : pick) {
        QStringList indices;
        for (const ZD::ElementIndex index : entry.second)
            indices.append(QString::number(index));
        if (indices.size() > 24)
            parts.append(QStringLiteral("%1: <%2 elements>").arg(entry.first).arg(indices.size()));
        else
            parts.append(QStringLiteral("%1: [%2]").arg(entry.first).arg(indices.join(", ")));
    }
    return QStringLiteral("{%1}").arg(parts.join(", "));
}

} // namespace

SceneView::SceneView(sim::SimulatedHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("standinViewport"));
    setMouseTracking(true);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SceneView::SetDocument(const SceneDocument* document)
{
    m_document = document;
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

std::vector<SceneView::Placed> SceneView::Place() const
{
    std::vector<Placed> placed;
    if (!m_document)
        return placed;
    int columns = 0;
    int rows = 0;
    for (const auto& entry : m_document->layouts) {
        if (!m_host.scene.Find(entry.first))
            continue;
        Placed p;
        p.handle = entry.first;
        p.layout = &entry.second;
        placed.push_back(p);
        columns += static_cast<int>(entry.second.columns);
        rows = std::max(rows, static_cast<int>(entry.second.rows));
    }
    if (placed.empty())
        return placed;
    const int gaps = kObjectGap * static_cast<int>(placed.size() - 1);
    const int width = std::max(1, this->width() - 2 * kViewMargin - gaps);
    const int height = std::max(1, this->height() - 2 * kViewMargin - kHeader - kTitle);
    const int cell = std::clamp(std::min(width / std::max(1, columns), height / std::max(1, rows)), kMinCell, kMaxCell);
    int x = kViewMargin;
    const int top = kViewMargin + kHeader + kTitle;
    for (Placed& p : placed) {
        p.cell = cell;
        p.cells = QRect(x, top, static_cast<int>(p.layout->columns) * cell, static_cast<int>(p.layout->rows) * cell);
        x += p.cells.width() + kObjectGap;
    }
    return placed;
}

bool SceneView::IsDrawn(ZD::ObjectHandle handle) const
{
    for (const Placed& p : Place()) {
        if (p.handle == handle)
            return true;
    }
    return false;
}

bool SceneView::CellCenter(ZD::ObjectHandle handle, int column, int row, QPoint& where) const
{
    for (const Placed& p : Place()) {
        if (p.handle != handle)
            continue;
        if (column < 0 || row < 0 || column >= static_cast<int>(p.layout->columns) ||
            row >= static_cast<int>(p.layout->rows))
            return false;
        where = QPoint(p.cells.left() + column * p.cell + p.cell / 2, p.cells.top() + row * p.cell + p.cell / 2);
        return true;
    }
    return false;
}

bool SceneView::CellAt(const QPoint& where, ZD::ObjectHandle& handle, ZD::ElementIndex& index) const
{
    for (const Placed& p : Place()) {
        if (!p.cells.contains(where))
            continue;
        const int column = (where.x() - p.cells.left()) / p.cell;
        const int row = (where.y() - p.cells.top()) / p.cell;
        handle = p.handle;
        index = static_cast<ZD::ElementIndex>(row * static_cast<int>(p.layout->columns) + column);
        return true;
    }
    return false;
}

bool SceneView::IsPickable(ZD::ObjectHandle handle, ZD::ElementIndex index) const
{
    const ObjectLayout* layout = m_document ? m_document->Layout(handle) : nullptr;
    if (!layout || !layout->RegionAt(index))
        return false;
    if (!m_host.scene.backfaceVisible && layout->backFaces.contains(index))
        return false;
    return !HiddenElements(m_host.scene, handle).contains(index);
}

void SceneView::Pick(ZD::ObjectHandle handle, const ZD::ElementIndexSet& elements, PickMode mode)
{
    ZD::ElementSelectionMap& pick = m_host.scene.pick;
    switch (mode) {
    case PickMode::Replace:
        pick.clear();
        if (!elements.empty())
            pick[handle] = elements;
        break;
    case PickMode::Add:
        for (const ZD::ElementIndex index : elements)
            pick[handle].insert(index);
        break;
    case PickMode::Toggle: {
        ZD::ElementIndexSet& set = pick[handle];
        for (const ZD::ElementIndex index : elements) {
            if (!set.erase(index))
                set.insert(index);
        }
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

QColor SceneView::SlotColor(std::int32_t slot) const
{
    const std::array<float, 4>* colour = m_host.scene.OverlayColor(slot);
    if (!colour)
        return kNeutralOverlay;
    const auto clamp = [](float v) { return std::clamp(static_cast<double>(v), 0.0, 1.0); };
    return QColor::fromRgbF(clamp((*colour)[0]), clamp((*colour)[1]), clamp((*colour)[2]), clamp((*colour)[3]));
}

QColor SceneView::OverlayColor(ZD::ObjectHandle handle) const
{
    const sim::SceneObject* object = m_host.scene.Find(handle);
    return SlotColor(sim::OverlaySlotFor(object ? object->kind : sim::ObjectKind::Prop));
}

QString SceneView::Describe(ZD::ObjectHandle handle, ZD::ElementIndex index) const
{
    const ObjectLayout* layout = m_document ? m_document->Layout(handle) : nullptr;
    const sim::SceneObject* object = m_host.scene.Find(handle);
    if (!layout || !object)
        return QString();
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
        text += QStringLiteral(", empty");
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

void SceneView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kViewBackground);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const sim::Scene& scene = m_host.scene;
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(font().pointSizeF() * 1.1);
    painter.setFont(bold);
    painter.setPen(kViewText);
    const QString modeText = scene.dialogMode == ZD::DM_HideMeshEdit
                                 ? QStringLiteral("Hide-mesh edit mode")
                                 : QStringLiteral("Dialog mode %1").arg(static_cast<int>(scene.dialogMode));
    std::size_t picked = 0;
    for (const auto& entry : scene.pick)
        picked += entry.second.size();
    const QString header =
        QStringLiteral("%1   ·   back faces %2   ·   %3 picked   ·   avatar %4%5")
            .arg(modeText, scene.backfaceVisible ? QStringLiteral("visible") : QStringLiteral("culled"))
            .arg(picked)
            .arg(ObjectLabel(scene, scene.currentAvatar),
                 scene.playing ? QStringLiteral("   ·   ▶ playing") : QString());
    painter.drawText(QRect(kViewMargin, kViewMargin, width() - 2 * kViewMargin, kHeader - 8),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(header, Qt::ElideRight, width() - 2 * kViewMargin));

    const std::vector<Placed> placed = Place();
    if (placed.empty()) {
        painter.setFont(font());
        painter.setPen(kViewDimText);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No object with an element grid in this scene"));
        return;
    }
    for (const Placed& p : placed)
        DrawObject(painter, p);
    DrawLegend(painter, placed);

    if (m_dragging) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(Qt::white, 1, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(QColor(255, 255, 255, 24));
        painter.drawRect(QRect(m_pressAt, m_dragTo).normalized());
    }
}

void SceneView::DrawObject(QPainter& painter, const Placed& p) const
{
    const sim::Scene& scene = m_host.scene;
    const sim::SceneObject* object = scene.Find(p.handle);
    const ObjectLayout& layout = *p.layout;

    // Title: the object, and the group shown on it.
    QString owner;
    for (const auto& entry : scene.objects) {
        if (entry.second.kind == sim::ObjectKind::Avatar && !entry.second.meshes.empty() &&
            entry.second.meshes.front() == p.handle && entry.first != p.handle) {
            owner = QStringLiteral(" of %1").arg(ObjectLabel(scene, entry.first));
            break;
        }
    }
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(kViewText);
    // The last object's title may run to the right edge; the others stop before the next object.
    const bool last = Place().back().handle == p.handle;
    const int titleWidth = last ? width() - kViewMargin - p.cells.left() : p.cells.width() + kObjectGap - 12;
    const QRect title(p.cells.left(), p.cells.top() - kTitle, titleWidth, kTitle / 2);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(
                         QStringLiteral("%1 (%2)%3")
                             .arg(ObjectLabel(scene, p.handle), object ? KindName(object->kind) : QString(), owner),
                         Qt::ElideRight, title.width()));
    QStringList shown;
    const auto shownOn = [&](ZD::ObjectHandle handle) {
        const auto it = scene.shownGroup.find(handle);
        if (it != scene.shownGroup.end() && !it->second.empty())
            shown.append(QStringLiteral("\"%1\" on #%2").arg(ZD::ToQString(it->second)).arg(handle));
    };
    shownOn(p.handle);
    for (const auto& entry : scene.objects) {
        if (entry.first != p.handle && ElementObjectOf(scene, entry.first) == p.handle)
            shownOn(entry.first);
    }
    painter.setFont(font());
    painter.setPen(kViewDimText);
    painter.drawText(title.translated(0, kTitle / 2), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(
                         shown.isEmpty() ? QStringLiteral("no group shown")
                                         : QStringLiteral("hiding %1").arg(shown.join(QStringLiteral(", "))),
                         Qt::ElideRight, title.width()));

    const ZD::ElementIndexSet hidden = HiddenElements(scene, p.handle);
    const auto pickIt = scene.pick.find(p.handle);
    const ZD::ElementIndexSet* picked = pickIt == scene.pick.end() ? nullptr : &pickIt->second;
    const QColor overlay = OverlayColor(p.handle);
    const bool culling = !scene.backfaceVisible;
    const int s = p.cell;

    // The grid's bounds, faintly, so that empty cells still have a place.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(255, 255, 255, 28), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(p.cells.adjusted(0, 0, -1, -1));

    const std::size_t count = layout.regionOfCell.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ZD::ElementIndex index = static_cast<ZD::ElementIndex>(i);
        const int column = static_cast<int>(i % layout.columns);
        const int row = static_cast<int>(i / layout.columns);
        const QRect cell(p.cells.left() + column * s, p.cells.top() + row * s, s, s);
        const Region* region = layout.RegionAt(index);
        const bool isPicked = picked && picked->contains(index);
        if (!region) {
            if (isPicked) {
                painter.setPen(QPen(Opaque(overlay), 1, Qt::DashLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
            }
            continue;
        }
        const QColor base = region->color.isValid() ? region->color : PartColor(region->part);
        if (hidden.contains(index)) {
            painter.setPen(QPen(QColor(255, 255, 255, 60), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
            if (isPicked) {
                painter.setPen(QPen(Opaque(overlay), 1, Qt::DashLine));
                painter.drawRect(cell.adjusted(2, 2, -3, -3));
            }
            continue;
        }
        const bool backFace = layout.backFaces.contains(index);
        QColor fill = base;
        if (backFace && culling)
            fill = QColor::fromRgbF(base.redF() * 0.3 + kViewBackground.redF() * 0.7,
                                    base.greenF() * 0.3 + kViewBackground.greenF() * 0.7,
                                    base.blueF() * 0.3 + kViewBackground.blueF() * 0.7);
        painter.setPen(QPen(base.darker(135), 1));
        painter.setBrush(fill);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        if (backFace && culling) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QBrush(base.darker(110), Qt::BDiagPattern));
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        } else if (backFace) {
            // A back face on show: a small dark corner.
            QPainterPath corner;
            corner.moveTo(cell.topRight() + QPoint(0, 0));
            corner.lineTo(cell.topRight() + QPoint(-s / 3, 0));
            corner.lineTo(cell.topRight() + QPoint(0, s / 3));
            corner.closeSubpath();
            painter.fillPath(corner, base.darker(170));
        }
        if (isPicked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(overlay);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(QPen(Opaque(overlay).darker(120), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
        }
        if (object && i < object->conformValues.size() && HasNoConformity(object->conformValues[i])) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x30, 0x30, 0x40));
            const int r = std::max(2, s / 6);
            painter.drawEllipse(cell.center() + QPoint(1, 1), r, r);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
}

QRect SceneView::DrawLegend(QPainter& painter, const std::vector<Placed>& placed) const
{
    LegendContent content;
    for (const Placed& p : placed) {
        for (const Region& region : p.layout->regions) {
            const bool listed = std::any_of(content.parts.begin(), content.parts.end(),
                                            [&region](const auto& part) { return part.first == region.part; });
            if (!listed)
                content.parts.emplace_back(region.part, region.color.isValid() ? region.color : PartColor(region.part));
        }
    }
    content.avatarOverlay = SlotColor(sim::kAvatarOverlaySlot);
    content.clothOverlay = SlotColor(sim::kClothOverlaySlot);
    content.culling = !m_host.scene.backfaceVisible;
    return PaintLegend(painter, font(), content, placed.back().cells, size());
}

void SceneView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->pos();
    m_dragTo = event->pos();
    m_pressModifiers = event->modifiers();
}

void SceneView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed) {
        m_dragTo = event->pos();
        if (!m_dragging && (m_dragTo - m_pressAt).manhattanLength() >= kDragThreshold)
            m_dragging = true;
        if (m_dragging)
            update();
    }
    ZD::ObjectHandle handle = 0;
    ZD::ElementIndex index = 0;
    emit Hovered(CellAt(event->pos(), handle, index) ? Describe(handle, index) : QString());
}

void SceneView::leaveEvent(QEvent*)
{
    emit Hovered(QString());
}

void SceneView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    const PickMode mode = m_pressModifiers.testFlag(Qt::ControlModifier) ? PickMode::Toggle
                          : m_pressModifiers.testFlag(Qt::ShiftModifier) ? PickMode::Add
                                                                         : PickMode::Replace;
    ViewGesture gesture{m_dragging, m_pressModifiers, {}};
    if (m_dragging) {
        m_dragging = false;
        const QRect area = QRect(m_pressAt, event->pos()).normalized();
        std::map<ZD::ObjectHandle, ZD::ElementIndexSet> hits;
        for (const Placed& p : Place()) {
            const QRect inside = area.intersected(p.cells);
            if (inside.isEmpty())
                continue;
            const int c0 = (inside.left() - p.cells.left()) / p.cell;
            const int c1 = (inside.right() - p.cells.left()) / p.cell;
            const int r0 = (inside.top() - p.cells.top()) / p.cell;
            const int r1 = (inside.bottom() - p.cells.top()) / p.cell;
            for (int row = r0; row <= r1; ++row) {
                for (int column = c0; column <= c1; ++column) {
                    const auto index =
                        static_cast<ZD::ElementIndex>(row * static_cast<int>(p.layout->columns) + column);
                    if (IsPickable(p.handle, index))
                        hits[p.handle].insert(index);
                }
            }
            if (hits.count(p.handle))
                gesture.cells.emplace_back(p.handle, QRect(QPoint(c0, r0), QPoint(c1, r1)));
        }
        if (mode == PickMode::Replace)
            m_host.scene.pick.clear();
        for (const auto& hit : hits)
            Pick(hit.first, hit.second, mode == PickMode::Replace ? PickMode::Add : mode);
        update();
        emit PickGestured(gesture);
        emit PickEdited(QStringLiteral("viewport rectangle pick -> %1").arg(PickText(m_host.scene.pick)));
        return;
    }
    ZD::ObjectHandle handle = 0;
    ZD::ElementIndex index = 0;
    const bool onCell = CellAt(event->pos(), handle, index);
    if (onCell) {
        const auto columns = m_document->Layout(handle)->columns;
        gesture.cells.emplace_back(handle,
                                   QRect(static_cast<int>(index % columns), static_cast<int>(index / columns), 1, 1));
    }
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

} // namespace standin
