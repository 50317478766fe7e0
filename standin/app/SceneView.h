#pragma once

#include "host/ElementSelection.h"
#include "host/ZDTypes.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

namespace sim {
class SimulatedHost;
}

namespace standin {

struct SceneDocument;
struct ObjectLayout;

// A person's click or drag in the viewport that picked: the keys held at the press and, per object, the cells
// covered (a click: the cell under the pointer, if any; a drag: the cell range of each object it picked on).
struct ViewGesture {
    bool drag = false;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::pair<ZD::ObjectHandle, QRect>> cells; // [column, row, width, height]
};

// The viewport: every object with an element grid drawn as coloured cells grouped by region (body parts),
// with the host's pick, the group it shows as hidden and its back-face setting. The mouse edits the pick the
// way a host viewport does: click picks one element, Shift adds, Ctrl toggles, a drag picks a rectangle.
class SceneView : public QWidget {
    Q_OBJECT
public:
    enum class PickMode { Replace, Add, Toggle };

    SceneView(sim::SimulatedHost& host, QWidget* parent = nullptr);

    void SetDocument(const SceneDocument* document);

    // Elements the user can pick: inside a region, not hidden, and not a back face while back faces are culled.
    bool IsPickable(ZD::ObjectHandle handle, ZD::ElementIndex index) const;
    // Changes the host's pick for one object (Replace drops the picks of all objects first).
    void Pick(ZD::ObjectHandle handle, const ZD::ElementIndexSet& elements, PickMode mode);
    void ClearPick();

    // Where the cell is drawn, in the view's coordinates; false when the object is not drawn or the cell is
    // outside its grid.
    bool CellCenter(ZD::ObjectHandle handle, int column, int row, QPoint& where) const;
    bool IsDrawn(ZD::ObjectHandle handle) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // After the user changed the pick: a short description for the log.
    void PickEdited(const QString& description);
    // Before PickEdited: the gesture that edited the pick.
    void PickGestured(const standin::ViewGesture& gesture);
    // What is under the mouse, for the status bar (empty when nothing).
    void Hovered(const QString& description);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Placed {
        ZD::ObjectHandle handle = 0;
        const ObjectLayout* layout = nullptr;
        QRect cells;  // the grid's area in pixels
        int cell = 0; // cell size in pixels
    };

    std::vector<Placed> Place() const;
    bool CellAt(const QPoint& where, ZD::ObjectHandle& handle, ZD::ElementIndex& index) const;
    // The colour the host draws a pick in: as it was told for the slot, else its own neutral colour.
    QColor SlotColor(std::int32_t slot) const;
    QColor OverlayColor(ZD::ObjectHandle handle) const;
    QString Describe(ZD::ObjectHandle handle, ZD::ElementIndex index) const;
    void DrawObject(QPainter& painter, const Placed& placed) const;
    QRect DrawLegend(QPainter& painter, const std::vector<Placed>& placed) const;

    sim::SimulatedHost& m_host;
    const SceneDocument* m_document = nullptr;
    QPoint m_pressAt;
    Qt::KeyboardModifiers m_pressModifiers;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_dragTo;
};

} // namespace standin
