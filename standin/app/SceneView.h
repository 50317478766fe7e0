#pragma once

#include "host/ElementSelection.h"
#include "host/ZDTypes.h"
#include "standin/app/LegendPainter.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <utility>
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
// way a host viewport does: click picks one element, Shift adds, Ctrl toggles, a drag picks a rectangle. The
// wheel zooms around the pointer, a middle-button (or Space+left) drag pans, Home fits the scene again; the
// view starts fitted to the scene. The legend has a column or a row of its own, so it never covers the mesh,
// and only the cells in sight are painted.
class SceneView : public QWidget {
    Q_OBJECT
public:
    enum class PickMode { Replace, Add, Toggle };

    SceneView(sim::SimulatedHost& host, QWidget* parent = nullptr);

    // Fits the view to the new scene.
    void SetDocument(const SceneDocument* document);

    // Elements the user can pick: cells of the mesh (inside a region, or any cell of a grid without regions),
    // not hidden, and not a back face while back faces are culled.
    bool IsPickable(ZD::ObjectHandle handle, ZD::ElementIndex index) const;
    // Changes the host's pick for one object (Replace drops the picks of all objects first).
    void Pick(ZD::ObjectHandle handle, const ZD::ElementIndexSet& elements, PickMode mode);
    void ClearPick();

    // Where the cell's centre is drawn, in the view's coordinates; false when the object is not drawn, the cell
    // is outside its grid or out of sight.
    bool CellCenter(ZD::ObjectHandle handle, int column, int row, QPoint& where) const;
    // The cell under a point of the scene area; false where there is no cell of a drawn object.
    bool CellAt(const QPoint& where, ZD::ObjectHandle& handle, ZD::ElementIndex& index) const;
    bool IsDrawn(ZD::ObjectHandle handle) const;

    // --- The view ---
    void FitToScene();
    bool IsFitted() const { return m_fitted; }
    // Pixels per cell now.
    double CellSize() const;
    // Zooms by the factor, keeping the scene point under the given view point where it is.
    void ZoomAt(const QPointF& at, double factor);
    void PanBy(const QPointF& delta);
    // Where the cells are drawn (nothing of the scene is drawn outside it), the legend, the header line.
    QRect SceneArea() const;
    QRect LegendArea() const;
    // The texts of the legend's entries as drawn: all, or those that fit, the last saying how many are left out.
    QStringList LegendShown() const;
    QRect HeaderArea() const;
    // The header as it reads in full (the view draws it elided to its width, with the full text as tooltip).
    QString HeaderText() const;
    // The second line of an object's title: the groups shown on it (hidden in the drawing), or that none is.
    QString ShownText(ZD::ObjectHandle handle) const;
    // Cells the last paint drew (for each object only the rows and columns in sight).
    std::uint64_t LastPaintedCells() const { return m_paintedCells; }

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
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Placed {
        ZD::ObjectHandle handle = 0;
        const ObjectLayout* layout = nullptr;
        QRectF cells;    // the grid's area in the view, in fractional pixels (may reach out of sight)
        double cell = 0; // cell size in pixels
        std::uint64_t columnsBefore = 0;
        int order = 0;
    };
    // The view's split: header line, title band, scene area and the legend's own column or row.
    struct Frame {
        QRect header;
        QRect titles;
        QRect scene;
        QRect legend;
        LegendShape legendShape = LegendShape::Column;
        LegendContent legendContent; // what the legend shows, as measured for its place
    };
    struct Transform {
        double scale = 1;
        QPointF origin; // where the first object's top left corner is drawn
    };
    // Columns and rows of a grid, first to last.
    struct CellRange {
        std::int64_t firstColumn = 0;
        std::int64_t firstRow = 0;
        std::int64_t lastColumn = -1;
        std::int64_t lastRow = -1;
    };

    // What one event works with: Layout() once, then the transform and the objects' places in that frame.
    Frame Layout() const;
    Transform CurrentTransform(const Frame& frame) const;
    std::vector<Placed> Place(const Frame& frame) const;
    Transform FitTransform(const QRect& scene) const;
    // The cells whose pixels a rectangle within the grid's area covers.
    static CellRange CoveredCells(const Placed& placed, const QRect& pixels);
    void Unfit();
    void ClampScale(Transform& transform, const QRect& scene) const;
    LegendContent Legend() const;
    // The colour the host draws a pick in: as it was told for the slot, else its own neutral colour.
    QColor SlotColor(std::int32_t slot) const;
    QColor OverlayColor(ZD::ObjectHandle handle) const;
    QString Describe(ZD::ObjectHandle handle, ZD::ElementIndex index) const;
    QString TitleText(ZD::ObjectHandle handle) const;
    // The title of each object within the band: its rectangle and full text.
    std::vector<std::pair<QRect, QString>> Titles(const std::vector<Placed>& placed, const QRect& band) const;
    void DrawObject(QPainter& painter, const Placed& placed, const QRect& clip);
    void DrawCellsDetailed(QPainter& painter, const Placed& placed, const QRect& visible);
    void DrawCellsFlat(QPainter& painter, const Placed& placed, const QRect& visible);
    // cells: the rectangle's cells in the object's grid.
    ZD::ElementIndexSet RectanglePick(const Placed& placed, const QRect& area, QRect& cells) const;
    void ShowToolTip(const QPoint& at, const QPoint& global);

    sim::SimulatedHost& m_host;
    const SceneDocument* m_document = nullptr;
    // The view: fitted to the scene (following the view's size) until the user zooms or pans.
    bool m_fitted = true;
    Transform m_transform;
    // A pick by the mouse.
    QPoint m_pressAt;
    Qt::KeyboardModifiers m_pressModifiers;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_dragTo;
    // A pan by the mouse.
    bool m_panning = false;
    QPointF m_panFrom;
    bool m_spaceHeld = false;
    std::uint64_t m_paintedCells = 0;
};

} // namespace standin
