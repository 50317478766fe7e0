/*
 * Replays a person's actions in the application window from JSON steps, and builds such steps from
 * actions already done. The constructor registers a handler per step kind with the base runner; a
 * handler checks its fields, acts on the window, and returns false with error set if it cannot.
 * Pick calls the view directly, while clicks and drags go in as mouse events and need their target
 * in sight. The functions in steps write the field names that the handlers read, so the two sides
 * have to change together.
 */
#include "standin/app/WindowSteps.h"

#include "standin/app/MainWindow.h"
#include "standin/app/SceneView.h"
#include "standin/input/Actions.h"
#include "standin/input/UserInput.h"
#include "standin/scenario/JsonFields.h"
#include "standin/scenario/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

namespace standin {

// The base gets a function that asks for the section, not the section itself, so a call sees the
// one the window has by then. The handlers capture this and must not be called once the runner is
// gone.
WindowScenarioRunner::WindowScenarioRunner(Session& session, MainWindow& window, const QString& folder)
    : ScenarioRunner(
          session, [&window] { return window.Section(); }, folder),
      m_window(window)
{
    AddStep(QStringLiteral("pick"),
            {QStringLiteral("object"), QStringLiteral("elements"), QStringLiteral("regions"), QStringLiteral("cells"),
             QStringLiteral("mode")},
            [this](const QJsonObject& step, QString& error) { return Pick(step, error); });
    AddStep(QStringLiteral("viewClick"),
            {QStringLiteral("object"), QStringLiteral("cell"), QStringLiteral("modifiers")},
            [this](const QJsonObject& step, QString& error) { return ViewClick(step, false, error); });
    AddStep(QStringLiteral("viewDrag"),
            {QStringLiteral("object"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("modifiers")},
            [this](const QJsonObject& step, QString& error) { return ViewClick(step, true, error); });
    AddStep(QStringLiteral("treeSelect"), {QStringLiteral("handle")},
            [this](const QJsonObject& step, QString& error) { return TreeSelect(step, error); });
    AddStep(QStringLiteral("chooseAvatar"), {QStringLiteral("handle")},
            [this](const QJsonObject& step, QString& error) { return ChooseAvatar(step, error); });
}

void WindowScenarioRunner::Settle()
{
    // The base class settles first, so the window is then synced with what that left behind; the
    // next step looks up its cell positions and tree items in the synced window.
    ScenarioRunner::Settle();
    m_window.SyncNow();
}

bool WindowScenarioRunner::Pick(const QJsonObject& step, QString& error)
{
    const QString mode = step.value(QStringLiteral("mode")).toString(QStringLiteral("replace"));
    SceneView* view = m_window.View();
    // Clearing is done before "object" is looked at, so this mode works without one, which is how
    // PickClear writes it.
    if (mode == QLatin1String("clear")) {
        view->ClearPick();
        m_session.NoteChange(QStringLiteral("viewport pick cleared"));
        return true;
    }
    ZD::ObjectHandle handle = 0;
    if (!step.contains(QStringLiteral("object")) ||
        !ReadHandle(step.value(QStringLiteral("object")), QStringLiteral("object"), handle, error) ||
        !m_session.host.scene.Find(handle)) {
        error = QStringLiteral("\"object\" must be the handle of an object of the scene");
        return false;
    }
    SceneView::PickMode pickMode = SceneView::PickMode::Replace;
    if (mode == QLatin1String("add"))
        pickMode = SceneView::PickMode::Add;
    else if (mode == QLatin1String("toggle"))
        pickMode = SceneView::PickMode::Toggle;
    else if (mode != QLatin1String("replace")) {
        error = QStringLiteral("\"mode\" must be replace, add, toggle or clear");
        return false;
    }
    // The elements are given as a group's are in a scene file.
    ZD::ElementIndexSet elements;
    if (!ReadElements(step, QString(), ElementSpaceOf(m_session.document, handle), elements, error))
        return false;
    view->Pick(handle, elements, pickMode);
    m_session.NoteChange(QStringLiteral("viewport pick (%1) on #%2").arg(mode).arg(handle));
    return true;
}

// The fields are checked and the points found before the window is activated or a mouse event
// sent, so a step rejected for them leaves the viewport's pick as it was. A click reads "cell"; a
// drag reads "from" and "to".
bool WindowScenarioRunner::ViewClick(const QJsonObject& step, bool drag, QString& error)
{
    SceneView* view = m_window.View();
    ZD::ObjectHandle handle = 0;
    if (!step.contains(QStringLiteral("object")) ||
        !ReadHandle(step.value(QStringLiteral("object")), QStringLiteral("object"), handle, error) ||
        !view->IsDrawn(handle)) {
        error = QStringLiteral("\"object\" must be the handle of an object drawn in the viewport");
        return false;
    }
    Qt::KeyboardModifiers modifiers;
    if (!ReadModifiers(step.value(QStringLiteral("modifiers")), QStringLiteral("modifiers"), modifiers, error))
        return false;
    QPoint from;
    QPoint to;
    if (!ReadCell(step.value(drag ? QStringLiteral("from") : QStringLiteral("cell")),
                  QLatin1String(drag ? "from" : "cell"), from, error))
        return false;
    if (drag && !ReadCell(step.value(QStringLiteral("to")), QStringLiteral("to"), to, error))
        return false;
    QPoint start;
    QPoint end;
    const auto reach = [&](const QPoint& cell, QPoint& at) {
        if (view->CellCenter(handle, cell.x(), cell.y(), at))
            return true;
        const ObjectLayout* layout = m_session.document.Layout(handle);
        // Tells two failures apart: in a 10 x 8 grid, [12, 3] is outside because 12 is not below
        // 10, while [3, 3] is within the grid, so its failure means that it cannot be seen.
        if (layout && cell.x() < static_cast<int>(layout->columns) && cell.y() < static_cast<int>(layout->rows))
            // A cell under a pixel has no point of its own to click: another cell would be picked.
            error = QStringLiteral("cell [%1, %2] of #%3 is not in sight: the fitted viewport draws its cells %4 "
                                   "pixels wide; pick by \"pick\" instead")
                        .arg(cell.x())
                        .arg(cell.y())
                        .arg(handle)
                        .arg(view->CellSize(), 0, 'g', 3);
        else
            error = QStringLiteral("cell [%1, %2] is outside the %3 x %4 grid of #%5")
                        .arg(cell.x())
                        .arg(cell.y())
                        .arg(layout ? layout->columns : 0)
                        .arg(layout ? layout->rows : 0)
                        .arg(handle);
        return false;
    };
    if (!reach(from, start) || (drag && !reach(to, end)))
        return false;
    if (const userinput::Result reached = userinput::ActivateWindow(view); !reached) {
        error = reached.Error();
        return false;
    }
    if (!drag) {
        // The events go to the view itself, so the pick is made by its own mouse handlers, with
        // the modifiers applied as for a person's click.
        QTest::mouseClick(view, Qt::LeftButton, modifiers, start);
        return true;
    }
    userinput::DragMouse(view, start, end, modifiers);
    return true;
}

// A person's click on the object in the window's scene tree.
bool WindowScenarioRunner::TreeSelect(const QJsonObject& step, QString& error)
{
    ZD::ObjectHandle handle = 0;
    if (!ReadHandleField(step, "handle",
                         QStringLiteral("\"handle\" must name the object to click (null for \"nothing selected\")"),
                         handle, error))
        return false;
    QTreeWidget* tree = m_window.Tree();
    QTreeWidgetItem* item = m_window.TreeItem(handle);
    if (!item) {
        error = QStringLiteral("the scene tree has no object #%1").arg(handle);
        return false;
    }
    if (const userinput::Result reached = userinput::ActivateWindow(tree); !reached) {
        error = reached.Error();
        return false;
    }
    tree->scrollToItem(item);
    // Lets pending layout and scrolling take effect, since the item's rectangle is measured right
    // after.
    QCoreApplication::processEvents();
    const QRect rect = tree->visualItemRect(item);
    // The rectangle is invalid for an item that is not laid out, and its centre may still lie
    // outside after scrolling: in a viewport 100 pixels high, a centre at y 105 could not be
    // clicked.
    if (!rect.isValid() || !tree->viewport()->rect().contains(rect.center())) {
        error = QStringLiteral("the scene tree's item of #%1 cannot be seen").arg(handle);
        return false;
    }
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // tree widget around it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    return true;
}

// A person's choice in the window's current-avatar box.
bool WindowScenarioRunner::ChooseAvatar(const QJsonObject& step, QString& error)
{
    ZD::ObjectHandle handle = 0;
    if (!ReadHandleField(step, "handle", QStringLiteral("\"handle\" must name the avatar to choose (null for none)"),
                         handle, error))
        return false;
    QComboBox* combo = m_window.AvatarChoice();
    // Entries are found by the handle stored as their data, not by their text; findData gives -1
    // when there is none.
    const int index = combo->findData(QVariant::fromValue<quint64>(handle));
    if (index < 0) {
        error = QStringLiteral("the current-avatar box offers no #%1").arg(handle);
        return false;
    }
    if (const userinput::Result reached = userinput::ActivateWindow(combo); !reached) {
        error = reached.Error();
        return false;
    }
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted here for the slots that listen to it. It goes out even when the index was already
    // the current one.
    emit combo->activated(index);
    return true;
}

namespace steps {

namespace {

QJsonValue HandleValue(ZD::ObjectHandle handle)
{
    // Handle 0 means no object and is written as null, the form that the treeSelect and
    // chooseAvatar messages name for it.
    return handle ? QJsonValue(static_cast<double>(handle)) : QJsonValue(QJsonValue::Null);
}

QJsonArray CellValue(const QPoint& cell)
{
    return QJsonArray{cell.x(), cell.y()};
}

// Only Shift and Ctrl are written, other keys are dropped; with neither held, "modifiers" is left
// out altogether.
QJsonObject ViewStep(const char* kind, ZD::ObjectHandle object, Qt::KeyboardModifiers modifiers)
{
    QJsonObject step{{QStringLiteral("do"), QLatin1String(kind)}, {QStringLiteral("object"), HandleValue(object)}};
    QJsonArray held;
    if (modifiers.testFlag(Qt::ShiftModifier))
        held.append(QStringLiteral("shift"));
    if (modifiers.testFlag(Qt::ControlModifier))
        held.append(QStringLiteral("ctrl"));
    if (!held.isEmpty())
        step.insert(QStringLiteral("modifiers"), held);
    return step;
}

} // namespace

// A Shift+click on column 4, row 2 of object 7 gives "do": "viewClick", "object": 7, "modifiers":
// ["shift"] and "cell": [4, 2].
QJsonObject ViewClick(ZD::ObjectHandle object, const QPoint& cell, Qt::KeyboardModifiers modifiers)
{
    QJsonObject step = ViewStep("viewClick", object, modifiers);
    step.insert(QStringLiteral("cell"), CellValue(cell));
    return step;
}

QJsonObject ViewDrag(ZD::ObjectHandle object, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers)
{
    QJsonObject step = ViewStep("viewDrag", object, modifiers);
    step.insert(QStringLiteral("from"), CellValue(from));
    step.insert(QStringLiteral("to"), CellValue(to));
    return step;
}

QJsonObject PickClear()
{
    return QJsonObject{{QStringLiteral("do"), QStringLiteral("pick")},
                       {QStringLiteral("mode"), QStringLiteral("clear")}};
}

// Handle 0 still writes the "handle" field, as null, so a click on "nothing selected" can be
// replayed too.
QJsonObject TreeSelect(ZD::ObjectHandle handle)
{
    return QJsonObject{{QStringLiteral("do"), QStringLiteral("treeSelect")},
                       {QStringLiteral("handle"), HandleValue(handle)}};
}

QJsonObject ChooseAvatar(ZD::ObjectHandle handle)
{
    return QJsonObject{{QStringLiteral("do"), QStringLiteral("chooseAvatar")},
                       {QStringLiteral("handle"), HandleValue(handle)}};
}

} // namespace steps

} // namespace standin
