// The recorder as a person meets it: a session driven by real mouse and key events in the stand-in host's
// window is written, when the window closes, as a scenario; replayed with --script it gives the same trace.

#include "standin/app/MainWindow.h"
#include "standin/app/ModuleHost.h"
#include "standin/app/Options.h"
#include "standin/app/Runs.h"
#include "standin/app/SceneView.h"
#include "standin/app/WindowSteps.h"
#include "standin/input/UserInput.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/scenario/Session.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WarningGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// The path comes from a build definition. initTestCase() stops the run if nothing exists there,
// since the replay half of the main test starts this program as a separate process.
const QString kApp = QStringLiteral(TQ_STANDIN_APP);
const QString kScenarios = QStringLiteral(TQ_TESTS_DIR "/scenarios");

// Text that does not parse gives a null document and so an empty object. Callers therefore take an
// empty object to mean that nothing usable was written.
QJsonObject ReadObject(const QString& path)
{
    return QJsonDocument::fromJson(tq::ReadFile(path)).object();
}

// A person at the window: every action is a mouse or key event on the widget a person would use.
class Person {
public:
    // The window is held by reference, so a Person must not outlive it. RecordSession makes one
    // inside the timer callback, while the window is still open.
    Person(standin::MainWindow& window) : m_window(window) {}

    standin::MainWindow& Window() const { return m_window; }
    // The search goes down from the section docked into the window, so it finds panel widgets and
    // not the host's own. An unknown name gives null, and most callers use the result straight
    // away: names have to match the panel's object names exactly.
    QWidget* Panel(const QString& name) const { return m_window.Section()->findChild<QWidget*>(name); }

    // Handling one event can post further ones, such as a layout or a repaint, so the queue is
    // worked through three times before the next action looks at the window.
    void Settle() const
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Off the middle, where a person may well click.
    void Click(const QString& name) const
    {
        QWidget* button = Panel(name);
        // A synthetic click would reach a hidden widget as well, which no person could do. The
        // warning makes such a driver visible, because cleanup() checks for warnings after the
        // test.
        if (!button->isVisible())
            qWarning("%s cannot be seen, so a person cannot click it", qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, userinput::ClickPoint(button) + QPoint(2, 1));
        Settle();
    }

    // Gives the middle of the row in the viewport's coordinates. A missing row is reported
    // together with the rows that are there, and (-1, -1) is returned, a point outside the
    // viewport.
    QPoint RowPoint(QListWidget* list, const QString& text) const
    {
        // Where several rows share the text, the first one found is used. ClickRowAt reaches the
        // others by their position.
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        if (items.isEmpty()) {
            QStringList rows;
            for (int i = 0; i < list->count(); ++i)
                rows.append(list->item(i)->text());
            qWarning("no row %s in %s (rows: %s)", qPrintable(text), qPrintable(list->objectName()),
                     qPrintable(rows.join(QStringLiteral(", "))));
            return QPoint(-1, -1);
        }
        // The scroll has to come before the rectangle is read, because visualItemRect() is
        // relative to what the viewport shows at that moment.
        list->scrollToItem(items.first());
        return list->visualItemRect(items.first()).center();
    }

    void ClickRow(const QString& listName, const QString& text, Qt::MouseButton button = Qt::LeftButton) const
    {
        auto* list = qobject_cast<QListWidget*>(Panel(listName));
        // Item views take mouse events on their viewport, and RowPoint answers in that widget's
        // coordinates. Sent to the list itself, the point would be off by the frame.
        QTest::mouseClick(list->viewport(), button, Qt::NoModifier, RowPoint(list, text));
        Settle();
    }

    void ClickRowAt(const QString& listName, int row) const
    {
        // Rows count from 0, and the row has to exist, since item() gives null beyond the last
        // one.
        auto* list = qobject_cast<QListWidget*>(Panel(listName));
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
        Settle();
    }

    // Through the window system, which makes the second press of a quick pair a double-click.
    void DoubleClickRow(const QString& listName, const QString& text) const
    {
        auto* list = qobject_cast<QListWidget*>(Panel(listName));
        // The event goes to the top-level window's handle, so the row's point is translated from
        // the viewport to the window first.
        const QPoint at = list->viewport()->mapTo(&m_window, RowPoint(list, text));
        QTest::mouseDClick(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    }

    // Gives the widget the focus before the key is sent. That also means a key sent to one widget
    // takes the focus from another, as in Filter, where Escape follows a click in the list.
    void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        if (!widget->isVisible() || !widget->isEnabled())
            qWarning("%s cannot take keys now", qPrintable(widget->objectName()));
        widget->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(widget, key, modifiers);
        Settle();
    }

    // Unlike Key, this leaves focus, cursor and selection as they are. After selectAll() the text
    // replaces what was there; without it, the text goes in at the cursor.
    void Type(QWidget* widget, const QString& text) const
    {
        QTest::keyClicks(widget, text);
        Settle();
    }

    // Null when no item is being edited. The drivers skip their typing then, and the missing edit
    // step shows up when the recorded kinds are compared.
    QLineEdit* Editor() const { return userinput::OpenItemEditor(m_window.Section()); }

    void ChooseTab(int index) const
    {
        // Tabs count from 0. The click lands on the tab bar, whose tabRect() is in its own
        // coordinates, and not on the page below it.
        QTabBar* bar = qobject_cast<QTabWidget*>(Panel(QStringLiteral("qtTabWidget")))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        Settle();
    }

    // The colour dialog's choice, accepted.
    void ChooseColor(const QString& name, const QColor& colour) const
    {
        // Declared before it is assigned, so that the lambda can refer to it and queue itself
        // again. The reference is to this local variable, which has to live for as long as a retry
        // is waiting.
        std::function<void()> accept;
        accept = [colour, &accept] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // The dialog may not be up when the timer first fires, so the look for it is repeated
            // every 10 ms until a colour dialog is the active modal widget.
            if (!dialog) {
                QTimer::singleShot(10, accept);
                return;
            }
            dialog->setCurrentColor(colour);
            dialog->accept();
        };
        // Queued before the click, because a modal dialog with its own event loop keeps the click
        // from returning until it is closed. A timer set afterwards would come too late to close
        // it.
        QTimer::singleShot(0, accept);
        Click(name);
        // The window system gives the focus back to the window when the dialog closes.
        m_window.activateWindow();
        // The drivers go on to send undo and redo keys, so the window has to be active again
        // before the next action.
        if (!QTest::qWaitForWindowActive(&m_window))
            qWarning("the window did not become active again after the colour dialog");
    }

    // The centre of the cell in the view's coordinates, usable as a click or as a corner of a
    // drag. The point starts as (0, 0) and is filled in by CellCenter.
    QPoint Cell(ZD::ObjectHandle object, int column, int row) const
    {
        QPoint at;
        m_window.View()->CellCenter(object, column, row, at);
        return at;
    }

    void ViewClick(ZD::ObjectHandle object, int column, int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        // One pixel right and one up from the centre, so the recorder has to work out the cell
        // from a point that is not the centre itself.
        QTest::mouseClick(m_window.View(), Qt::LeftButton, modifiers, Cell(object, column, row) + QPoint(1, -1));
        Settle();
    }

    // Both ends are points of the view. They may be cells of two different objects, or bare pixels
    // that belong to no mesh.
    void ViewDrag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = {}) const
    {
        userinput::DragMouse(m_window.View(), from, to, modifiers);
        Settle();
    }

    void TreeClick(ZD::ObjectHandle handle) const
    {
        QTreeWidget* tree = m_window.Tree();
        QTreeWidgetItem* item = m_window.TreeItem(handle);
        // The handle must have an item in the tree. As with the lists, the scroll comes before the
        // item's rectangle is read.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        Settle();
    }

    // The whole text is compared, the mnemonic's ampersand included, as in "Open the &sample
    // scene". The first match wins. No match gives null, which ToolBarClick and Menu do not
    // expect, so texts must be exact.
    QAction* Action(const QString& text) const
    {
        for (QAction* action : m_window.findChildren<QAction*>()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    void ToolBarClick(const QString& text) const
    {
        auto* bar = m_window.findChild<QToolBar*>(QStringLiteral("standinToolBar"));
        // widgetForAction() gives the button the toolbar made for the action, so this is a real
        // mouse click and not a trigger.
        QTest::mouseClick(bar->widgetForAction(Action(text)), Qt::LeftButton);
        Settle();
    }

    // A menu item chosen.
    void Menu(const QString& text) const
    {
        // Triggers the action directly instead of opening the menu and clicking in it.
        Action(text)->trigger();
        Settle();
    }

private:
    standin::MainWindow& m_window;
};

using SessionDriver = std::function<void(Person&)>;

const QString kGeneral = QStringLiteral("qtGeneralListWidget");
const QString kEditMode = QStringLiteral("qtAutoHideMeshPushButton");

// The edit-mode button shows the mode: a click when it is off.
void EnterEditMode(Person& p)
{
    // The button toggles, so a second click would leave the mode again. A driver run alone
    // therefore records a click here, while the same driver inside WholeSession records none if
    // the mode is already on.
    if (!qobject_cast<QAbstractButton*>(p.Panel(kEditMode))->isChecked())
        p.Click(kEditMode);
}

QWidget* GeneralList(Person& p)
{
    return p.Panel(kGeneral);
}

// The panel's buttons and check boxes, clicked.
void Buttons(Person& p)
{
    // Clicked without looking at its state: this driver relies on being first in its session, with
    // the mode still off. WholeSession calls it first for that reason.
    p.Click(QStringLiteral("qtAutoHideMeshPushButton"));
    // Gives grow, shrink and mirror a pick to work on.
    p.ViewClick(2, 8, 10);
    p.Click(QStringLiteral("qtGrowPushButton"));
    p.Click(QStringLiteral("qtShrinkPushButton"));
    p.Click(QStringLiteral("qtMirrorPushButton"));
    p.Click(QStringLiteral("qtCullBackfaceCheckBox"));
    p.Click(QStringLiteral("qtSelectNotConformPushButton"));
    p.Click(QStringLiteral("qtCustomHideGroupRadioButton"));
    // Back to the default groups, the list in which the drivers that follow in WholeSession look
    // for their rows.
    p.Click(QStringLiteral("qtDefaultHideGroupRadioButton"));
}

// Clicks, Shift and Ctrl clicks, rectangles over one object and over two, empty space, nowhere near a mesh.
void ViewportPicks(Person& p)
{
    EnterEditMode(p);
    p.ViewClick(2, 0, 0); // the grid's empty space: the pick is cleared
    // A rectangle over bare background names no object, so it is expected in the recording as a
    // "pick" step and not as a "viewDrag".
    p.ViewDrag(QPoint(2, 2), QPoint(6, 6));
    p.ViewClick(2, 8, 10);
    p.ToolBarClick(QStringLiteral("Clear the pick"));
    // From a cell of object 2 to a cell of object 3. One drag over two objects is expected to give
    // two viewDrag steps, so this driver's 12 actions make 13 steps.
    p.ViewDrag(p.Cell(2, 15, 20), p.Cell(3, 2, 3));
    p.ViewClick(2, 8, 10, Qt::ShiftModifier);
    p.ViewClick(2, 9, 10, Qt::ShiftModifier);
    p.ViewClick(2, 9, 10, Qt::ControlModifier);
    // The end lies 3 pixels past the centre of its cell, so the rectangle does not end exactly on
    // a point CellCenter gives.
    p.ViewDrag(p.Cell(2, 7, 12), p.Cell(2, 10, 14) + QPoint(3, 3), Qt::ShiftModifier);
    // The pick stored where the end state shows it.
    p.ClickRow(kGeneral, QStringLiteral("UpperArm_R"));
    p.Click(QStringLiteral("qtAsignGroupPushButton"));
}

// The lists' keys: the arrows, Home, End, the page keys, F2, Insert and Delete.
void ListKeys(Person& p)
{
    EnterEditMode(p);
    p.ClickRow(kGeneral, QStringLiteral("LowerArm_L"));
    // Each press is expected as a listKey step of its own; repeated movement is not folded into
    // one.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp})
        p.Key(GeneralList(p), key);
    p.Click(QStringLiteral("qtCustomHideGroupRadioButton"));
    // Insert opens an editor for a new row. The key is recorded as listKey, and the typing with
    // its Return as a single edit step.
    p.Key(GeneralList(p), Qt::Key_Insert);
    if (QLineEdit* editor = p.Editor()) {
        editor->selectAll();
        p.Type(editor, QStringLiteral("Strap"));
        p.Key(editor, Qt::Key_Return);
    }
    p.Key(GeneralList(p), Qt::Key_F2);
    if (QLineEdit* editor = p.Editor())
        p.Key(editor, Qt::Key_Escape);
    // Return and Escape have closed the editors by now, and Key puts the focus on the list, so
    // Delete acts on a row and not on text.
    p.Key(GeneralList(p), Qt::Key_Delete);
    p.Click(QStringLiteral("qtDefaultHideGroupRadioButton"));
}

// Double-click, Return, Escape, and editors left by a click elsewhere or by another tab.
void Edits(Person& p)
{
    EnterEditMode(p);
    p.Click(QStringLiteral("qtCustomHideGroupRadioButton"));
    p.ClickRow(kGeneral, QStringLiteral("Belt"));
    p.DoubleClickRow(kGeneral, QStringLiteral("Belt"));
    if (QLineEdit* editor = p.Editor()) {
        editor->selectAll();
        p.Type(editor, QStringLiteral("Strap"));
        p.Key(editor, Qt::Key_Return);
    }
    p.Click(QStringLiteral("qtRenamePushButton"));
    if (QLineEdit* editor = p.Editor()) {
        // No selectAll() here: the text is thrown away by Escape, and the recording is expected to
        // hold just editCancel, without the "X".
        p.Type(editor, QStringLiteral("X"));
        p.Key(editor, Qt::Key_Escape);
    }
    p.Click(QStringLiteral("qtRenamePushButton"));
    if (QLineEdit* editor = p.Editor()) {
        editor->selectAll();
        p.Type(editor, QStringLiteral("Sash"));
    }
    // The editor holding "Sash" is still open, so the row is looked up under its old text "Strap".
    // The click ends the edit, and the recording has to hold the edit before the listClick for a
    // replay to come out the same.
    p.ClickRow(kGeneral, QStringLiteral("Strap"));
    p.Click(QStringLiteral("qtNewPushButton"));
    if (QLineEdit* editor = p.Editor()) {
        editor->selectAll();
        p.Type(editor, QStringLiteral("Wrist"));
    }
    // Leaves the "Wrist" editor by a change of tab. The edit is again expected ahead of the step
    // that ended it.
    p.ChooseTab(1);
    p.ChooseTab(0);
    p.Click(QStringLiteral("qtDefaultHideGroupRadioButton"));
}

// Ctrl+F from the list, typing in the filter, Backspace, a click on a row it shows, Escape.
void Filter(Person& p)
{
    EnterEditMode(p);
    p.ClickRow(kGeneral, QStringLiteral("LowerArm_L"));
    p.Key(GeneralList(p), Qt::Key_F, Qt::ControlModifier);
    QWidget* filter = p.Panel(QStringLiteral("qtFilterLineEdit"));
    p.Type(filter, QStringLiteral("arms"));
    // Leaves "arm" of "arms". The letters typed are one type step, while Backspace is a key step.
    p.Key(filter, Qt::Key_Backspace);
    p.ClickRow(kGeneral, QStringLiteral("UpperArm_R"));
    p.Key(filter, Qt::Key_Escape);
    // Clicked after Escape in the filter, to show that a row can be reached in the list again.
    p.ClickRow(kGeneral, QStringLiteral("LowerArm_R"));
}

// A colour chosen in its dialog, undone and redone by keys; the tolerance typed and stepped.
void ColoursAndTolerance(Person& p)
{
    EnterEditMode(p);
    QWidget* avatarColour = p.Panel(QStringLiteral("qtAvatarColorButton"));
    p.ChooseColor(QStringLiteral("qtAvatarColorButton"), QColor(QStringLiteral("#336699")));
    // Eight digits are read as alpha, red, green, blue, so this colour has an alpha of 0x80, or
    // 128 of 255. The first colour, with six digits, is opaque.
    p.ChooseColor(QStringLiteral("qtClothColorButton"), QColor(QStringLiteral("#80cc2200")));
    p.Key(avatarColour, Qt::Key_Z, Qt::ControlModifier);
    p.Key(avatarColour, Qt::Key_Y, Qt::ControlModifier);
    p.Key(avatarColour, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z is expected as the same redo step that Ctrl+Y gives two lines above.
    p.Key(avatarColour, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

    // The named control is a composite. The keys have to go to the spin box inside it.
    auto* spin = p.Panel(QStringLiteral("qtToleranceComboDoubleSpinBox"))->findChild<QDoubleSpinBox*>();
    spin->setFocus(Qt::OtherFocusReason);
    spin->selectAll();
    p.Type(spin, QStringLiteral("0.25"));
    // Text and Return together make one tolerance step, and the arrow key below makes a second.
    p.Key(spin, Qt::Key_Return);
    p.Key(spin, Qt::Key_Up);
    p.Click(QStringLiteral("qtSelectNotConformPushButton"));
}

// Tabs by the mouse, the sort order by keys.
void TabsAndCombo(Person& p)
{
    EnterEditMode(p);
    p.ChooseTab(1);
    // This list is on the second tab, so the tab has to be chosen before one of its rows can be
    // clicked.
    p.ClickRow(QStringLiteral("qtSemiListWidget"), QStringLiteral("Arm_Semi"));
    p.Click(QStringLiteral("qtDisplayPushButton"));
    p.ChooseTab(0);
    p.Key(p.Panel(QStringLiteral("qtSortComboBox")), Qt::Key_Down);
    p.Key(p.Panel(QStringLiteral("qtSortComboBox")), Qt::Key_Up);
}

// The scene tree, the host's toolbar and menus.
void Host(Person& p)
{
    p.TreeClick(3);
    p.TreeClick(3); // the same object again: no new choice
    p.TreeClick(2);
    p.ToolBarClick(QStringLiteral("▶ Play"));
    p.ToolBarClick(QStringLiteral("■ Stop"));
    // The text comes from the host's own function, so it matches the menu action whatever wording
    // that function gives.
    p.Menu(standin::DialogModeText(53));
    p.Menu(standin::DialogModeText(52));
    p.Menu(QStringLiteral("Emit FileLoaded"));
}

// Everything in one session, on the sample scene.
void WholeSession(Person& p)
{
    // The order matters, since each driver starts from what the last one left. Buttons needs the
    // mode off, and Edits, which renames rows, comes after the drivers that look rows up by name.
    Buttons(p);
    ViewportPicks(p);
    ColoursAndTolerance(p);
    TabsAndCombo(p);
    Filter(p);
    ListKeys(p);
    Edits(p);
    Host(p);
}

// A scene file at start; the sample scene opened and the avatar chosen in the box.
void OpenedScenes(Person& p)
{
    p.Click(QStringLiteral("qtAutoHideMeshPushButton"));
    p.ViewClick(2, 3, 1);
    p.ClickRow(kGeneral, QStringLiteral("UpperArm_L"));
    p.Click(QStringLiteral("qtAsignGroupPushButton"));
    p.ToolBarClick(QStringLiteral("Open the &sample scene"));
    p.Key(p.Window().AvatarChoice(), Qt::Key_Up);
    p.Key(p.Window().AvatarChoice(), Qt::Key_Down);
    p.Click(QStringLiteral("qtAutoHideMeshPushButton"));
    p.ViewClick(2, 9, 12);
    p.ClickRowAt(kGeneral, 1); // the second of two rows named Arm
    p.Click(QStringLiteral("qtAsignGroupPushButton"));
}

// One definition serves both sides: RecordSession runs this step at the end of the session, and
// the test appends it to the replayed scenario. Label and options are therefore equal in both
// traces.
QJsonObject EndDump()
{
    return QJsonObject{{QStringLiteral("do"), QStringLiteral("dump")},
                       {QStringLiteral("label"), QStringLiteral("at the end")},
                       {QStringLiteral("scene"), true}};
}

// The session driven in the window in-process, as zendral-standin --record runs it; its end state is dumped to
// the trace.
void RecordSession(const QString& scene, const SessionDriver& drive, const QString& recording, const QString& trace)
{
    standin::Options options;
    // With no scene given, the path keeps its default and the session runs on the sample scene.
    if (!scene.isEmpty())
        options.scenePath = scene;
    options.recordPath = recording;
    options.tracePath = trace;
    {
        standin::Session session;
        QString error;
        // A failed check here returns from this function and not from the test that called it.
        // Callers have to look at QTest::currentTestFailed() before they use the files.
        QVERIFY2(standin::PrepareInteractiveRun(options, session, error), qPrintable(error));
        standin::MainWindow window(session);
        // The drivers reach cells, rows and empty space by position, so the size is fixed and
        // generous instead of left to the platform.
        window.resize(1600, 1000);
        standin::ModuleHost module;
        // A fresh data folder for each session, removed at the end of the block, so no session
        // starts from what another one stored.
        QTemporaryDir data;
        QVERIFY2(module.Load(QStringLiteral(TQ_MODULE_PATH), error) &&
                     module.Start(QDir(data.path()).absolutePath(), &session.host, error),
                 qPrintable(error));
        window.DockSection(module.Section());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.SyncNow();

        // After the FileLoaded the window emits at start.
        QTimer::singleShot(0, &window, [&] {
            // The inner timer is queued when the outer one fires, so the driver runs at least one
            // turn of the event loop later than work queued at the start. The references the
            // lambdas hold stay good, because RunInteractive below returns before these locals go.
            QTimer::singleShot(0, &window, [&] {
                Person person(window);
                drive(person);
                // What the session leaves behind, the pick and the groups' elements included, for the replay to
                // leave the same.
                standin::WindowScenarioRunner runner(session, window, QString());
                QString dumpError;
                // Run on a runner directly, so the dump goes into the trace but not into the
                // recording. A failure is a warning and not a QVERIFY, which would leave the
                // lambda before the window is closed.
                if (!runner.RunStep(EndDump(), dumpError))
                    qWarning("%s", qPrintable(dumpError));
                // Closing the window is what lets RunInteractive return.
                window.close();
            });
        });
        const standin::RunContext run{options, session, window};
        QCOMPARE(standin::RunInteractive(run), standin::kExitOk);
        // Detach comes before Shutdown, while module and window both still exist.
        session.Detach();
        module.Shutdown();
    }
}

// The data table carries a name, as a std::function would need declaring to Qt's type system
// first. An unknown name gives an empty function, which the test checks before it calls it.
SessionDriver DriverNamed(const QString& name)
{
    static const std::map<QString, SessionDriver> drivers{
        {QStringLiteral("buttons"), Buttons},    {QStringLiteral("viewport"), ViewportPicks},
        {QStringLiteral("list keys"), ListKeys}, {QStringLiteral("edits"), Edits},
        {QStringLiteral("filter"), Filter},      {QStringLiteral("colours"), ColoursAndTolerance},
        {QStringLiteral("tabs"), TabsAndCombo},  {QStringLiteral("host"), Host},
        {QStringLiteral("whole"), WholeSession}, {QStringLiteral("opened"), OpenedScenes}};
    const auto found = drivers.find(name);
    return found == drivers.end() ? SessionDriver() : found->second;
}

} // namespace

class TestRecorder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        tq::installWarningGuard();
        QVERIFY2(QFile::exists(kApp), qPrintable(kApp));
    }
    // Runs after each data row, so a warning from a helper, such as a missing row or a dump that
    // failed, counts against the row that caused it.
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void replaysIntoTheSessionsTrace_data();
    void replaysIntoTheSessionsTrace();
    void unreplayableActionsAreListed();
    void everyStepKindIsDocumented();
};

void TestRecorder::replaysIntoTheSessionsTrace_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("driver");
    // The recording's step kinds after the FileLoaded of the start; empty: not checked.
    QTest::addColumn<QStringList>("kinds");

    // Splits at single spaces. Where a list runs over two literals, the first has to end with a
    // space, or two kinds would join into one.
    const auto kinds = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    QTest::newRow("buttons and check boxes")
        << QString() << "buttons" << kinds("click viewClick click click click click click click click");
    QTest::newRow("viewport picks")
        << QString() << "viewport"
        << kinds(
               "click viewClick pick viewClick pick viewDrag viewDrag viewClick viewClick viewClick viewDrag listClick "
               "click");
    QTest::newRow("list keys")
        << QString() << "list keys"
        << kinds(
               "click listClick listKey listKey listKey listKey listKey listKey click listKey edit listKey editCancel "
               "listKey click");
    QTest::newRow("double-click and edits") << QString() << "edits"
                                            << kinds("click click listClick listDoubleClick edit click editCancel "
                                                     "click edit listClick click edit tab tab click");
    QTest::newRow("filter") << QString() << "filter"
                            << kinds("click listClick listKey type key listClick key listClick");
    QTest::newRow("colours, undo, redo and tolerance")
        << QString() << "colours" << kinds("click color color undo redo undo redo tolerance tolerance click");
    QTest::newRow("tabs and sort order") << QString() << "tabs" << kinds("click tab listClick click tab combo combo");
    // Host clicks the tree three times, yet two treeSelect steps are expected: the second click on
    // object 3 changes nothing.
    QTest::newRow("scene tree, play, stop and the host menu")
        << QString() << "host" << kinds("treeSelect treeSelect play stop dialogMode dialogMode loadFile");
    // The empty list skips the comparison of kinds; the replay is still compared line by line.
    QTest::newRow("all of it in one session") << QString() << "whole" << QStringList();
    QTest::newRow("a scene file, then the sample opened and the avatar chosen")
        << kScenarios + QStringLiteral("/small-scene.json") << "opened"
        << kinds("click viewClick listClick click loadFile chooseAvatar chooseAvatar click viewClick listClick click");
}

void TestRecorder::replaysIntoTheSessionsTrace()
{
    QFETCH(QString, scene);
    QFETCH(QString, driver);
    QFETCH(QStringList, kinds);
    const SessionDriver drive = DriverNamed(driver);
    // A misspelt driver name in the table fails here instead of throwing when the empty function
    // is called.
    QVERIFY(drive);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString recording = folder.filePath(QStringLiteral("session.json"));
    const QString sessionTrace = folder.filePath(QStringLiteral("session.trace.jsonl"));
    const QString replayTrace = folder.filePath(QStringLiteral("replay.trace.jsonl"));

    RecordSession(scene, drive, recording, sessionTrace);
    // The checks inside RecordSession end that function alone, so without this the test would go
    // on to read files that may not exist.
    if (QTest::currentTestFailed())
        return;

    const QJsonObject written = ReadObject(recording);
    QVERIFY2(!written.isEmpty(), "no recording was written");
    QStringList recordedKinds;
    const QJsonArray steps = written.value(QStringLiteral("steps")).toArray();
    for (const QJsonValue& step : steps)
        recordedKinds.append(step.toObject().value(QStringLiteral("do")).toString());
    // The window's FileLoaded at start comes first.
    QCOMPARE(recordedKinds.value(0), QStringLiteral("loadFile"));
    if (!kinds.isEmpty())
        QVERIFY2(recordedKinds.mid(1) == kinds, QJsonDocument(steps).toJson(QJsonDocument::Compact).constData());

    // The recording as written, and the same end state looked at after it.
    QJsonObject replayed = written;
    // These are copies. The recording itself stays unchanged for the look at its description at
    // the end.
    QJsonArray replayedSteps = steps;
    replayedSteps.append(EndDump());
    replayed.insert(QStringLiteral("steps"), replayedSteps);
    const QString replayScenario = folder.filePath(QStringLiteral("replay.json"));
    QVERIFY(tq::WriteFile(replayScenario, QJsonDocument(replayed).toJson()));

    QProcess replay;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The replay needs no display, and as a process of its own it takes over no state from the
    // recorded session.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    replay.setProcessEnvironment(environment);
    replay.start(kApp, {QStringLiteral("--script"), replayScenario, QStringLiteral("--trace"), replayTrace});
    // False if the program did not start, as well as when it runs longer than two minutes.
    QVERIFY(replay.waitForFinished(120000));
    QVERIFY2(replay.exitCode() == 0, replay.readAllStandardError().constData());

    const QList<QByteArray> expected = tq::ReadLines(sessionTrace);
    const QList<QByteArray> actual = tq::ReadLines(replayTrace);
    // Two traces with next to nothing in them would agree as well, so a minimum is asked of the
    // session's.
    QVERIFY(expected.size() > 3);
    // The common part is compared first, so a difference is reported with its line and both texts.
    // A trace that merely ends early is caught by the size check afterwards.
    for (int i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        QVERIFY2(QJsonDocument::fromJson(expected[i]) == QJsonDocument::fromJson(actual[i]),
                 qPrintable(QStringLiteral("line %1:\n  session: %2\n  replay:  %3")
                                .arg(i + 1)
                                .arg(QString::fromUtf8(expected[i]), QString::fromUtf8(actual[i]))));
    }
    QCOMPARE(actual.size(), expected.size());
    // Each action of these drivers is meant to have a step, so the description must list none as
    // left out.
    QVERIFY2(!written.value(QStringLiteral("description")).toString().contains(QStringLiteral("Not recorded")),
             qPrintable(written.value(QStringLiteral("description")).toString()));
}

// A click no step replays is left out and named in the scenario's description; the actions around it are kept.
void TestRecorder::unreplayableActionsAreListed()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString recording = folder.filePath(QStringLiteral("session.json"));
    RecordSession(
        QString(),
        [](Person& p) {
            EnterEditMode(p);
            auto* list = qobject_cast<QListWidget*>(p.Panel(kGeneral));
            // Four pixels in from the left and three above the lower edge. itemAt() confirms that
            // no row lies there, since a long enough list would fill that space.
            const QPoint belowTheRows(4, list->viewport()->height() - 3);
            if (list->itemAt(belowTheRows))
                qWarning("the list has no room below its rows");
            // Sent by hand, because ClickRow and ClickRowAt can aim only at rows.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, belowTheRows);
            p.Settle();
            p.Click(QStringLiteral("qtGrowPushButton"));
        },
        recording, folder.filePath(QStringLiteral("session.trace.jsonl")));
    if (QTest::currentTestFailed())
        return;
    const QJsonObject written = ReadObject(recording);
    QCOMPARE(written.value(QStringLiteral("description")).toString(),
             QStringLiteral("A session recorded in zendral-standin. Not recorded: a click in qtGeneralListWidget "
                            "away from its rows."));
    // Compared whole, so nothing may stand in for the click left out. It also shows that the dump
    // RecordSession runs at the end is not recorded.
    const QJsonArray expected{
        QJsonObject{{QStringLiteral("do"), QStringLiteral("loadFile")}},
        QJsonObject{{QStringLiteral("do"), QStringLiteral("click")}, {QStringLiteral("name"), kEditMode}},
        QJsonObject{{QStringLiteral("do"), QStringLiteral("click")},
                    {QStringLiteral("name"), QStringLiteral("qtGrowPushButton")}}};
    QCOMPARE(written.value(QStringLiteral("steps")).toArray(), expected);
}

// A recording may hold any kind of step the application's runner knows; each has its row in the steps' tables.
void TestRecorder::everyStepKindIsDocumented()
{
    QFile file(QStringLiteral(TQ_SOURCE_DIR "/docs/app.md"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList firstCells;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // A table row starts with a bar, so field 0 is the empty text before it and field 1 is the
        // first cell: "| `click` | name |" gives " `click` ".
        if (line.startsWith(QLatin1String("| `")))
            firstCells.append(line.section(QLatin1Char('|'), 1, 1));
    }
    // The runner is asked for its table and runs no step, so no scene is loaded and no module
    // started.
    standin::Session session;
    standin::MainWindow window(session);
    const standin::WindowScenarioRunner runner(session, window, QString());
    const QStringList kinds = runner.StepKinds();
    // An empty list of kinds would pass the loop below without a check, so two known kinds are
    // asked for first.
    QVERIFY(kinds.contains(QStringLiteral("viewDrag")) && kinds.contains(QStringLiteral("listDoubleClick")));
    for (const QString& kind : kinds) {
        // With the backquotes on both sides, a kind is not found inside a longer word, while one
        // cell may still name several kinds.
        const QString quoted = QLatin1Char('`') + kind + QLatin1Char('`');
        QVERIFY2(std::any_of(firstCells.begin(), firstCells.end(),
                             [&](const QString& cell) { return cell.contains(quoted); }),
                 qPrintable(QStringLiteral("the step kind %1 has no row in docs/app.md").arg(kind)));
    }
}

QTEST_MAIN(TestRecorder)
#include "tst_recorder.moc"
