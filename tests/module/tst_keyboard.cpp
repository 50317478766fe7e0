// The panel without a mouse: the keys of the lists (Delete, Insert, F2, the arrow keys), double-clicks, Ctrl+F
// and Escape for the filter, the tab order, and what a screen reader is told. Keys are pressed at the widget
// that has the focus, through Qt's shortcut handling, as a person presses them; the host calls are compared
// with those of the same action done with the mouse.

#include "section/CAutoHideMeshSection.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

const char* const kGeneral = "qtGeneralListWidget";
const char* const kSemi = "qtSemiListWidget";

// Default names Arm and UpperArm (category "Arm": General shows Arm, green, and UpperArm); custom groups Belt
// and Cap (General) and Belt_Semi (Semi).
const QStringList kDefaults = {"Arm", "UpperArm", "Leg"};
const QStringList kAvatarGroups = {"Arm", "Arm_Semi", "Belt", "Belt_Semi", "Cap"};

bool FocusOn(tq::ModuleFixture& fx, const char* name)
{
    QWidget* target = fx.widget<QWidget>(name);
    if (!target)
        return false;
    target->setFocus(Qt::TabFocusReason);
    fx.processEvents();
    return target->hasFocus();
}

// What the user and the host see after an action: the host calls, the rows of both lists, the current rows,
// the avatar's groups and the open editor's text.
QStringList Outcome(tq::ModuleFixture& fx)
{
    QStringList seen = fx.calls();
    seen << QStringLiteral("rows: ") + fx.listRows(kGeneral).join(QLatin1Char(','))
         << QStringLiteral("semi rows: ") + fx.listRows(kSemi).join(QLatin1Char(','))
         << QStringLiteral("current: %1 %2").arg(fx.currentRow(kGeneral)).arg(fx.currentRow(kSemi))
         << QStringLiteral("groups: ") + fx.host.scene.GroupNames(tq::kPanelAvatar).join(QLatin1Char(','))
         << QStringLiteral("buttons: ") + fx.buttonStates();
    QLineEdit* editor = fx.openEditor();
    seen << QStringLiteral("editor: ") + (editor ? editor->text() : QStringLiteral("none"));
    return seen;
}

// Presses Tab (or Shift+Tab) until the named widget has the focus; false after a whole round without it.
bool TabTo(const char* name, bool forward = true)
{
    for (int i = 0; i < 40; ++i) {
        if (tq::FocusName() == QLatin1String(name))
            return true;
        if (!tq::PressKey(forward ? Qt::Key_Tab : Qt::Key_Backtab))
            return false;
    }
    return false;
}

// Counts the key presses of one key that reach the watched object, before the object itself sees them.
class KeyPressSpy : public QObject {
public:
    KeyPressSpy(QObject* watched, int key) : m_key(key) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key)
            ++count;
        return false;
    }

private:
    int m_key;
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void listKeysActAsTheirButtons_data();
    void listKeysActAsTheirButtons();
    void listKeysNeedAVisibleButton();
    void itemEditorKeepsItsKeys_data();
    void itemEditorKeepsItsKeys();
    void editorOpensOnF2AndDoubleClick_data();
    void editorOpensOnF2AndDoubleClick();
    void navigationKeysShowTheGroup_data();
    void navigationKeysShowTheGroup();
    void hostShortcutsKeepTheirKeys_data();
    void hostShortcutsKeepTheirKeys();
    void ctrlFFromAnywhereInThePanel_data();
    void ctrlFFromAnywhereInThePanel();
    void escapeThatClearsTheFilterGoesNoFurther_data();
    void escapeThatClearsTheFilterGoesNoFurther();
    void accessibleNamesAndDescriptions();
    void tooltipsNameTheShortcuts_data();
    void tooltipsNameTheShortcuts();
    void keyboardOnlyRoad();
};

void TestKeyboard::initTestCase()
{
    tq::installWarningGuard();
}

void TestKeyboard::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestKeyboard::listKeysActAsTheirButtons_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("row"); // clicked first; empty: none
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("acts");

    QTest::newRow("Delete, custom, Belt")
        << true << 0 << "Belt" << int(Qt::Key_Delete) << QByteArray("qtDeletePushButton") << true;
    QTest::newRow("Delete, custom Semi, Belt_Semi")
        << true << 1 << "Belt_Semi" << int(Qt::Key_Delete) << QByteArray("qtDeletePushButton") << true;
    QTest::newRow("Delete, default, held Arm")
        << false << 0 << "Arm" << int(Qt::Key_Delete) << QByteArray("qtDeletePushButton") << true;
    QTest::newRow("Delete, default, UpperArm not held: button off")
        << false << 0 << "UpperArm" << int(Qt::Key_Delete) << QByteArray("qtDeletePushButton") << false;
    QTest::newRow("Delete, custom, no current row: button off")
        << true << 0 << "" << int(Qt::Key_Delete) << QByteArray("qtDeletePushButton") << false;
    QTest::newRow("Insert, custom, Belt")
        << true << 0 << "Belt" << int(Qt::Key_Insert) << QByteArray("qtNewPushButton") << true;
    QTest::newRow("Insert, custom, no current row")
        << true << 0 << "" << int(Qt::Key_Insert) << QByteArray("qtNewPushButton") << true;
    QTest::newRow("Insert, custom Semi") << true << 1 << "" << int(Qt::Key_Insert) << QByteArray("qtNewPushButton")
                                         << true;
    QTest::newRow("Insert, default: button off")
        << false << 0 << "Arm" << int(Qt::Key_Insert) << QByteArray("qtNewPushButton") << false;
    const int ctrlReturn = int(Qt::ControlModifier) | int(Qt::Key_Return);
    QTest::newRow("Ctrl+Return, custom, Belt")
        << true << 0 << "Belt" << ctrlReturn << QByteArray("qtAsignGroupPushButton") << true;
    QTest::newRow("Ctrl+Return, custom Semi, Belt_Semi")
        << true << 1 << "Belt_Semi" << ctrlReturn << QByteArray("qtAsignGroupPushButton") << true;
    QTest::newRow("Ctrl+Return, default, UpperArm")
        << false << 0 << "UpperArm" << ctrlReturn << QByteArray("qtAsignGroupPushButton") << true;
    QTest::newRow("Ctrl+Enter on the keypad, custom, Belt")
        << true << 0 << "Belt" << (int(Qt::ControlModifier) | int(Qt::KeypadModifier) | int(Qt::Key_Enter))
        << QByteArray("qtAsignGroupPushButton") << true;
    QTest::newRow("Ctrl+Return, no current row: button off")
        << true << 0 << "" << ctrlReturn << QByteArray("qtAsignGroupPushButton") << false;
}

// Delete, Insert and Ctrl+Return in a list do what a click on the Delete, New and Assign buttons does, host
// calls included; with the button off they do nothing at all.
void TestKeyboard::listKeysActAsTheirButtons()
{
    QFETCH(bool, custom);
    QFETCH(int, tab);
    QFETCH(QString, row);
    QFETCH(int, key);
    QFETCH(QByteArray, button);
    QFETCH(bool, acts);
    const char* list = tab == 1 ? kSemi : kGeneral;

    QStringList outcomes[2];
    for (int byKey = 0; byKey < 2; ++byKey) {
        tq::ModuleFixture fx;
        QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, custom), qPrintable(fx.lastError()));
        if (tab == 1)
            QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
        if (!row.isEmpty())
            QVERIFY2(fx.clickListItem(list, row), qPrintable(fx.lastError()));
        QVERIFY(FocusOn(fx, list));
        fx.clearCalls();
        const QString before = Outcome(fx).join(QLatin1Char('\n'));

        if (byKey) {
            QVERIFY(tq::PressKey(key & ~int(Qt::KeyboardModifierMask),
                                 Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask))));
            QCOMPARE(tq::FocusName() == QLatin1String(list) || fx.openEditor(), true);
        } else {
            QVERIFY2(fx.clickButton(button.constData()), qPrintable(fx.lastError()));
        }
        outcomes[byKey] = Outcome(fx);
        if (!acts) {
            QCOMPARE(fx.calls(), QStringList());
            QCOMPARE(Outcome(fx).join(QLatin1Char('\n')), before);
        } else {
            QVERIFY(!fx.calls().isEmpty());
        }
    }
    QCOMPARE(outcomes[1], outcomes[0]);
}

// A key whose button the user cannot see does nothing, also when the button is on.
void TestKeyboard::listKeysNeedAVisibleButton()
{
    for (const auto& [key, button] : {std::pair<int, const char*>{Qt::Key_Delete, "qtDeletePushButton"},
                                      std::pair<int, const char*>{Qt::Key_Insert, "qtNewPushButton"},
                                      std::pair<int, const char*>{Qt::Key_Return, "qtAsignGroupPushButton"}}) {
        tq::ModuleFixture fx;
        QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
        QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
        QPushButton* pushButton = fx.widget<QPushButton>(button);
        QVERIFY(pushButton && pushButton->isEnabled());
        pushButton->hide();
        QVERIFY(FocusOn(fx, kGeneral));
        fx.clearCalls();

        QVERIFY(tq::PressKey(key, key == Qt::Key_Return ? Qt::ControlModifier : Qt::NoModifier));
        QCOMPARE(fx.calls(), QStringList());
        QCOMPARE(fx.host.scene.GroupNames(tq::kPanelAvatar), kAvatarGroups);
        QVERIFY(!fx.openEditor());
    }
}

void TestKeyboard::itemEditorKeepsItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text"); // the editor's text after the key

    QTest::newRow("Insert") << int(Qt::Key_Insert) << "Belt";
    QTest::newRow("F2") << int(Qt::Key_F2) << "Belt";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << "Belt";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "Bel";
}

// While a row's editor is open the keys are the editor's: the list's own keys neither create, delete nor open
// another editor.
void TestKeyboard::itemEditorKeepsItsKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    QVERIFY(tq::PressKey(Qt::Key_F2));
    QLineEdit* editor = fx.openEditor();
    QVERIFY(editor && editor->hasFocus());
    editor->end(false);
    fx.clearCalls();

    QVERIFY(tq::PressKey(key));
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(fx.openEditor(), editor);
    QCOMPARE(editor->text(), text);
    QCOMPARE(fx.host.scene.GroupNames(tq::kPanelAvatar), kAvatarGroups);
}

void TestKeyboard::editorOpensOnF2AndDoubleClick_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("first");  // clicked first
    QTest::addColumn<QString>("target"); // pressed F2 on (reached with the arrow keys) or double-clicked
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamed"); // empty: no editor opens

    QTest::newRow("F2, custom") << false << true << 0 << "Belt"
                                << "Belt"
                                << "Hood"
                                << "Hood";
    QTest::newRow("F2 after an arrow key") << false << true << 0 << "Belt"
                                           << "Cap"
                                           << "Hood"
                                           << "Hood";
    QTest::newRow("F2, custom Semi") << false << true << 1 << "Belt_Semi"
                                     << "Belt_Semi"
                                     << "Strap"
                                     << "Strap_Semi";
    QTest::newRow("F2, default: not editable") << false << false << 0 << "Arm"
                                               << "Arm"
                                               << ""
                                               << "";
    QTest::newRow("double-click, custom") << true << true << 0 << "Belt"
                                          << "Belt"
                                          << "Hood"
                                          << "Hood";
    QTest::newRow("double-click on another row") << true << true << 0 << "Belt"
                                                 << "Cap"
                                                 << "Hood"
                                                 << "Hood";
    QTest::newRow("double-click, default: not editable") << true << false << 0 << "Arm"
                                                         << "UpperArm"
                                                         << ""
                                                         << "";
}

// F2 and a double-click open the editor of the row the user sees, whose text is the old name of the edit.
void TestKeyboard::editorOpensOnF2AndDoubleClick()
{
    QFETCH(bool, doubleClick);
    QFETCH(bool, custom);
    QFETCH(int, tab);
    QFETCH(QString, first);
    QFETCH(QString, target);
    QFETCH(QString, typed);
    QFETCH(QString, renamed);
    const char* listName = tab == 1 ? kSemi : kGeneral;

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, custom), qPrintable(fx.lastError()));
    if (tab == 1)
        QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(listName, first), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(listName);
    QVERIFY(list && list->hasFocus());
    fx.clearCalls();

    if (doubleClick) {
        // Through the window system, which makes the second press of a quick pair a double-click.
        QVERIFY(tq::DoubleClickRow(fx, listName, target));
        // The press of the double-click is a click on the row.
        QCOMPARE(fx.calls(), tq::ShowGroupCalls(target, custom, tab == 1));
    } else {
        while (fx.currentText(listName) != target)
            QVERIFY(tq::PressKey(Qt::Key_Down));
        fx.clearCalls();
        QVERIFY(tq::PressKey(Qt::Key_F2));
        QCOMPARE(fx.calls(), QStringList());
    }
    QCOMPARE(fx.currentText(listName), target);
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), target);

    QLineEdit* editor = fx.openEditor();
    if (renamed.isEmpty()) {
        QVERIFY(!editor);
        return;
    }
    QVERIFY2(editor, "no editor opened");
    QCOMPARE(editor->text(), target);
    QVERIFY(editor->hasFocus());
    fx.clearCalls();
    QVERIFY2(fx.typeInEditorAndCommit(typed), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls(), tq::RenameCalls(target, renamed));
    QCOMPARE(fx.currentText(listName), renamed);
    QVERIFY(fx.host.scene.GroupNames(tq::kPanelAvatar).contains(renamed));
    QVERIFY(!fx.host.scene.GroupNames(tq::kPanelAvatar).contains(target));
}

void TestKeyboard::navigationKeysShowTheGroup_data()
{
    QTest::addColumn<int>("start"); // row clicked first; -1: none (the list gets the focus without a click)
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row"); // current row after the key; -2: further than one row
    QTest::addColumn<bool>("shows");

    QTest::newRow("Down") << 3 << int(Qt::Key_Down) << 4 << true;
    QTest::newRow("Up") << 3 << int(Qt::Key_Up) << 2 << true;
    QTest::newRow("Home") << 3 << int(Qt::Key_Home) << 0 << true;
    QTest::newRow("End") << 3 << int(Qt::Key_End) << 59 << true;
    QTest::newRow("Page Down") << 3 << int(Qt::Key_PageDown) << -2 << true;
    QTest::newRow("Page Up") << 50 << int(Qt::Key_PageUp) << -2 << true;
    QTest::newRow("Down on the last row shows it again") << 59 << int(Qt::Key_Down) << 59 << true;
    QTest::newRow("Home on the first row shows it again") << 0 << int(Qt::Key_Home) << 0 << true;
    QTest::newRow("Down into a list without a current row") << -1 << int(Qt::Key_Down) << -2 << true;
    QTest::newRow("a letter that finds no row") << 3 << int(Qt::Key_Q) << 3 << false;
    QTest::newRow("Space") << 3 << int(Qt::Key_Space) << 3 << false;
}

// A row reached with the keyboard is shown as if it were clicked: the same host calls, once per key press;
// keys that do not move the current row show nothing.
void TestKeyboard::navigationKeysShowTheGroup()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(bool, shows);

    QStringList groups;
    for (int i = 0; i < 60; ++i)
        groups << QStringLiteral("Group%1").arg(i, 2, 10, QLatin1Char('0'));
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, groups, true), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    QVERIFY(list);
    QCOMPARE(list->count(), 60);
    if (start >= 0)
        QVERIFY2(fx.clickListRow(kGeneral, start), qPrintable(fx.lastError()));
    else
        QVERIFY(FocusOn(fx, kGeneral));
    const int before = list->currentRow();
    fx.clearCalls();

    QVERIFY(tq::PressKey(key));

    const int after = list->currentRow();
    if (row == -2)
        QVERIFY2(after >= 0 && after != before, qPrintable(QString::number(after)));
    else
        QCOMPARE(after, row);
    QCOMPARE(fx.calls(), shows ? tq::ShowGroupCalls(list->item(after)->text(), true) : QStringList());
    if (shows) {
        QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), list->item(after)->text());
        QCOMPARE(fx.host.scene.ShownGroup(tq::kPanelFile), list->item(after)->text());
        QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=1 New=1 Delete=1"));
        // The viewport follows the keyboard.
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(after)).center()));
    }
}

void TestKeyboard::hostShortcutsKeepTheirKeys_data()
{
    QTest::addColumn<QByteArray>("focus"); // object name; "host" for a button of the host outside the panel
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("hostGetsIt");
    QTest::addColumn<bool>("panelActs");
    QTest::addColumn<int>("context"); // of the host's shortcut

    const auto row = [](const QByteArray& name, const char* focus, int key, int modifiers, bool hostGetsIt,
                        bool panelActs, Qt::ShortcutContext context = Qt::WindowShortcut) {
        QTest::newRow(name.constData()) << QByteArray(focus) << key << modifiers << hostGetsIt << panelActs
                                        << int(context);
    };
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const int alt = Qt::AltModifier;
    row("Delete outside", "host", Qt::Key_Delete, none, true, false);
    row("Insert outside", "host", Qt::Key_Insert, none, true, false);
    row("F2 outside", "host", Qt::Key_F2, none, true, false);
    row("Ctrl+F outside", "host", Qt::Key_F, ctrl, true, false);
    row("Delete in the list", kGeneral, Qt::Key_Delete, none, false, true);
    row("Insert in the list", kGeneral, Qt::Key_Insert, none, false, true);
    row("F2 in the list", kGeneral, Qt::Key_F2, none, false, true);
    row("Ctrl+F in the list", kGeneral, Qt::Key_F, ctrl, false, true);
    row("Ctrl+F on a button", "qtAsignGroupPushButton", Qt::Key_F, ctrl, false, true);
    // Keys the panel does not use stay the host's, also with the focus in the panel.
    row("Delete on a button", "qtAsignGroupPushButton", Qt::Key_Delete, none, true, false);
    row("Ctrl+D in the list", kGeneral, Qt::Key_D, ctrl, true, false);
    row("Escape in an empty filter", "qtFilterLineEdit", Qt::Key_Escape, none, true, false);
    // The list's keys and the filter's are the bare keys: with another modifier held they are the host's,
    // bound to its window or to the whole application.
    for (const Qt::ShortcutContext context : {Qt::WindowShortcut, Qt::ApplicationShortcut}) {
        const QByteArray where = context == Qt::WindowShortcut ? " (window)" : " (application)";
        row("Shift+Delete in the list" + where, kGeneral, Qt::Key_Delete, shift, true, false, context);
        row("Ctrl+Insert in the list" + where, kGeneral, Qt::Key_Insert, ctrl, true, false, context);
        row("Alt+F2 in the list" + where, kGeneral, Qt::Key_F2, alt, true, false, context);
        row("Ctrl+Shift+F in the list" + where, kGeneral, Qt::Key_F, ctrl | shift, true, false, context);
        row("Ctrl+Alt+F in the list" + where, kGeneral, Qt::Key_F, ctrl | alt, true, false, context);
        row("Ctrl+Shift+F on a button" + where, "qtAsignGroupPushButton", Qt::Key_F, ctrl | shift, true, false,
            context);
        row("Ctrl+Alt+F on a button" + where, "qtAsignGroupPushButton", Qt::Key_F, ctrl | alt, true, false, context);
    }
}

// The host binds keys of its own. The panel takes a key only while one of its widgets has the focus and the
// key is the panel's; the host's shortcut then neither fires nor becomes ambiguous.
void TestKeyboard::hostShortcutsKeepTheirKeys()
{
    QFETCH(QByteArray, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, hostGetsIt);
    QFETCH(bool, panelActs);
    QFETCH(int, context);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    auto* hostButton = new QPushButton(QStringLiteral("Host"), fx.panel());
    hostButton->setObjectName(QStringLiteral("host"));
    fx.panel()->layout()->addWidget(hostButton);
    hostButton->show();
    QShortcut shortcut(QKeySequence(key | modifiers), fx.panel());
    shortcut.setContext(static_cast<Qt::ShortcutContext>(context));
    QSignalSpy activated(&shortcut, &QShortcut::activated);
    QSignalSpy ambiguous(&shortcut, &QShortcut::activatedAmbiguously);

    if (focus == "host") {
        hostButton->setFocus(Qt::TabFocusReason);
        QVERIFY(hostButton->hasFocus());
    } else {
        QVERIFY(FocusOn(fx, focus.constData()));
    }
    const QStringList groupsBefore = fx.host.scene.GroupNames(tq::kPanelAvatar);
    fx.clearCalls();

    QVERIFY(tq::PressKey(key, Qt::KeyboardModifiers(modifiers)));

    QCOMPARE(activated.count(), hostGetsIt ? 1 : 0);
    QCOMPARE(ambiguous.count(), 0);
    const bool filterFocused = tq::FocusName() == QLatin1String("qtFilterLineEdit");
    const bool acted =
        !fx.calls().isEmpty() || fx.openEditor() != nullptr || (filterFocused && focus != "qtFilterLineEdit");
    QCOMPARE(acted, panelActs);
    if (!panelActs)
        QCOMPARE(fx.host.scene.GroupNames(tq::kPanelAvatar), groupsBefore);
}

void TestKeyboard::ctrlFFromAnywhereInThePanel_data()
{
    QTest::addColumn<QByteArray>("focus");
    // Where the cursor is after "be" was typed into the focused filter; empty: the text is set before the focus
    // moves.
    QTest::addColumn<QByteArray>("cursor");
    for (const char* name :
         {"qtDefaultHideGroupRadioButton", "qtCustomHideGroupRadioButton", "qtGeneralListWidget", "qtNewPushButton",
          "qtAsignGroupPushButton", "qtAutoHideMeshPushButton", "qtDisplayPushButton", "qtCullBackfaceCheckBox",
          "qtAvatarColorButton", "qtFilterLineEdit", "item editor"})
        QTest::newRow(name) << QByteArray(name) << QByteArray();
    for (const char* cursor : {"at the end", "at the start", "after a part selected"})
        QTest::newRow(qPrintable(QStringLiteral("typed into the filter, cursor %1").arg(QLatin1String(cursor))))
            << QByteArray("qtFilterLineEdit") << QByteArray(cursor);
}

// Ctrl+F from any widget of the panel, the filter itself included, puts the focus into the filter with its text
// selected, so that typing replaces it; Escape there clears the filter.
void TestKeyboard::ctrlFFromAnywhereInThePanel()
{
    QFETCH(QByteArray, focus);
    QFETCH(QByteArray, cursor);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    QLineEdit* filter = fx.widget<QLineEdit>("qtFilterLineEdit");
    QVERIFY(filter);
    if (cursor.isEmpty())
        filter->setText(QStringLiteral("be"));
    if (focus == "item editor") {
        QVERIFY(tq::PressKey(Qt::Key_F2));
        QVERIFY(fx.openEditor() && fx.openEditor()->hasFocus());
    } else {
        QVERIFY2(FocusOn(fx, focus.constData()), focus.constData());
    }
    if (!cursor.isEmpty()) {
        // Typed into the filter that keeps the focus: nothing is selected, unless by hand.
        QVERIFY(tq::PressKey(Qt::Key_B));
        QVERIFY(tq::PressKey(Qt::Key_E));
        if (cursor == "at the start")
            QVERIFY(tq::PressKey(Qt::Key_Home));
        else if (cursor == "after a part selected")
            QVERIFY(tq::PressKey(Qt::Key_Left, Qt::ShiftModifier));
        QCOMPARE(filter->text(), QStringLiteral("be"));
        QVERIFY(filter->selectedText() != QLatin1String("be"));
    }
    fx.clearCalls();

    QVERIFY(tq::PressKey(Qt::Key_F, Qt::ControlModifier));
    QCOMPARE(tq::FocusName(), QStringLiteral("qtFilterLineEdit"));
    QCOMPARE(filter->text(), QStringLiteral("be"));
    QCOMPARE(filter->selectedText(), QStringLiteral("be"));

    QVERIFY(tq::PressKey(Qt::Key_C));
    QCOMPARE(filter->text(), QStringLiteral("c"));
    QCOMPARE(fx.listRows(kGeneral).size(), 2);
    // Belt does not match, but stays in sight as the current group.
    QVERIFY(!fx.widget<QListWidget>(kGeneral)->isRowHidden(0));
    QCOMPARE(fx.widget<QLabel>("qtFilterCountLabel")->text(), QStringLiteral("1 of 2, and the current group"));

    QVERIFY(tq::PressKey(Qt::Key_Escape));
    QCOMPARE(filter->text(), QString());
    QVERIFY(!fx.widget<QListWidget>(kGeneral)->isRowHidden(0));
    QCOMPARE(tq::FocusName(), QStringLiteral("qtFilterLineEdit"));
    // An edit left by Ctrl+F is committed as leaving its editor commits it; nothing else reaches the host.
    const QStringList expected = focus == "item editor" ? tq::RenameCalls("Belt", "Belt") : QStringList();
    QCOMPARE(fx.calls(), expected);
}

void TestKeyboard::escapeThatClearsTheFilterGoesNoFurther_data()
{
    QTest::addColumn<QString>("typed"); // into the filter before Escape
    QTest::addColumn<bool>("dialogGetsIt");

    QTest::newRow("filter with text") << "be" << false;
    QTest::newRow("one letter") << "c" << false;
    // Nothing to clear: the key is the host's, and its dialog closes.
    QTest::newRow("empty filter") << "" << true;
}

// The section sits in a host dialog, which closes on an Escape that reaches it. The Escape that clears the
// filter is the filter's alone: no parent of the section sees its key press, and the dialog stays open.
void TestKeyboard::escapeThatClearsTheFilterGoesNoFurther()
{
    QFETCH(QString, typed);
    QFETCH(bool, dialogGetsIt);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(kGeneral, "Belt"), qPrintable(fx.lastError()));
    QWidget* section = fx.section();
    QVERIFY(section);
    // Destroyed before the fixture, with the section in it; the fixture then has no section left to drop.
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("hostDialog"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(section);
    section->show();
    dialog.resize(420, 900);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    KeyPressSpy dialogKeys(&dialog, Qt::Key_Escape);
    KeyPressSpy panelKeys(section, Qt::Key_Escape);
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    QLineEdit* filter = fx.widget<QLineEdit>("qtFilterLineEdit");
    QVERIFY(filter);
    QVERIFY(FocusOn(fx, "qtFilterLineEdit"));
    QTest::keyClicks(filter, typed);
    QCOMPARE(filter->text(), typed);
    fx.clearCalls();

    QVERIFY(tq::PressKey(Qt::Key_Escape));
    QCOMPARE(filter->text(), QString());
    QCOMPARE(rejected.count(), dialogGetsIt ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !dialogGetsIt);
    QCOMPARE(dialogKeys.count, dialogGetsIt ? 1 : 0);
    QCOMPARE(panelKeys.count, dialogGetsIt ? 1 : 0);
    QCOMPARE(fx.calls(), QStringList());
    if (!dialogGetsIt)
        QCOMPARE(tq::FocusName(), QStringLiteral("qtFilterLineEdit"));
}

// Every control tells a screen reader what it is and what it does.
void TestKeyboard::accessibleNamesAndDescriptions()
{
    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups), qPrintable(fx.lastError()));

    const QStringList expectedNames = {"qtDefaultHideGroupRadioButton=Default groups",
                                       "qtCustomHideGroupRadioButton=Custom groups",
                                       "qtSortComboBox=Category",
                                       "qtFilterLineEdit=Filter groups",
                                       "qtFilterCountLabel=2 of 2 groups shown",
                                       "qtTabWidget=Group tabs",
                                       "qtGeneralListWidget=General groups",
                                       "qtSemiListWidget=Semi groups",
                                       "qtNewPushButton=New group",
                                       "qtRenamePushButton=Rename group",
                                       "qtDeletePushButton=Delete group",
                                       "qtAsignGroupPushButton=Assign group",
                                       "qtDisplayPushButton=Display groups",
                                       "qtAutoHideMeshPushButton=Auto hide mesh",
                                       "qtExpandPushButton=Expand",
                                       "qtGrowPushButton=Grow",
                                       "qtShrinkPushButton=Shrink",
                                       "qtMirrorPushButton=Mirror",
                                       "qtSelectNotConformPushButton=Select not conform",
                                       "qtToleranceComboDoubleSpinBox=Tolerance",
                                       "qtAvatarColorButton=Avatar colour",
                                       "qtClothColorButton=Cloth colour",
                                       "qtCullBackfaceCheckBox=Cull back faces"};
    QStringList names;
    for (const QString& entry : expectedNames) {
        const QString objectName = entry.section(QLatin1Char('='), 0, 0);
        QWidget* widget = fx.widget<QWidget>(qPrintable(objectName));
        QVERIFY2(widget, qPrintable(objectName));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(accessible, qPrintable(objectName));
        // On Linux a combo box tells its current text as its name and is named by its label's relation.
        const bool combo = widget->inherits("QComboBox");
        names << objectName + QLatin1Char('=') +
                     (combo ? widget->accessibleName() : accessible->text(QAccessible::Name));
        if (combo) {
            const auto labels = accessible->relations(QAccessible::Label);
            QVERIFY(!labels.isEmpty());
            QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Category:"));
        }
        QVERIFY2(accessible->text(QAccessible::Description).size() > 10, qPrintable(objectName));
    }
    QCOMPARE(names, expectedNames);

    // No control that takes the focus is left without a name or a description.
    for (QWidget* widget : fx.section()->findChildren<QWidget*>()) {
        // The tab bar is named by its tabs; the parts of composite controls by the control.
        const QString name = widget->objectName();
        if (!(widget->focusPolicy() & Qt::TabFocus) || !name.startsWith(QLatin1String("qt")) ||
            name.startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(), qPrintable(widget->objectName()));
    }
}

void TestKeyboard::tooltipsNameTheShortcuts_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("New") << QByteArray("qtNewPushButton") << QStringList{"Insert"};
    QTest::newRow("Rename") << QByteArray("qtRenamePushButton") << QStringList{"F2", "double-click"};
    QTest::newRow("Delete") << QByteArray("qtDeletePushButton") << QStringList{"Delete"};
    QTest::newRow("General list") << QByteArray(kGeneral)
                                  << QStringList{"arrow keys", "F2", "Delete", "Insert", "Ctrl+Return"};
    QTest::newRow("Semi list") << QByteArray(kSemi) << QStringList{"arrow keys", "F2", "Delete", "Insert", "Ctrl+Return"};
    QTest::newRow("Assign") << QByteArray("qtAsignGroupPushButton") << QStringList{"Ctrl+Return", "Space"};
    QTest::newRow("filter") << QByteArray("qtFilterLineEdit") << QStringList{"Ctrl+F", "Escape"};
    for (const char* name :
         {"qtDisplayPushButton", "qtAutoHideMeshPushButton", "qtGrowPushButton",
          "qtShrinkPushButton", "qtMirrorPushButton", "qtSelectNotConformPushButton"})
        QTest::newRow(name) << QByteArray(name) << QStringList{"Space"};
}

// Every button and both lists say in their tooltip what they do and which key does it.
void TestKeyboard::tooltipsNameTheShortcuts()
{
    QFETCH(QByteArray, name);
    QFETCH(QStringList, keys);

    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QWidget* widget = fx.widget<QWidget>(name.constData());
    QVERIFY(widget);
    const QString tip = widget->toolTip();
    QVERIFY2(tip.size() > 20, qPrintable(tip));
    for (const QString& key : keys)
        QVERIFY2(tip.contains(key), qPrintable(tip));
}

// A whole session with the keyboard alone, from the first widget of the panel: Tab to the edit-mode button
// and enter the mode, pick a group with the arrow keys and assign it, switch to the custom groups, create,
// rename, filter and delete, and leave the edit mode.
void TestKeyboard::keyboardOnlyRoad()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    sim::Scene& scene = fx.host.scene;
    tq::BuildPanelScene(scene, kDefaults, kAvatarGroups);
    fx.host.LoadFile(ZD::FT_Avatar);
    QVERIFY(tq::ActivatePanel(fx));
    QVERIFY(FocusOn(fx, "qtDefaultHideGroupRadioButton"));

    // The tab order, outside the edit mode.
    QStringList order{tq::FocusName()};
    for (int i = 0; i < 10; ++i) {
        QVERIFY(tq::PressKey(Qt::Key_Tab));
        order << tq::FocusName();
    }
    QCOMPARE(order,
             (QStringList{"qtDefaultHideGroupRadioButton", "qtSortComboBox", "qtFilterLineEdit", "qt_tabwidget_tabbar",
                          kGeneral, "qtNewPushButton", "qtRenamePushButton", "qtDeletePushButton",
                          "qtAsignGroupPushButton", "qtDisplayPushButton", "qtAutoHideMeshPushButton"}));

    fx.clearCalls();
    QVERIFY(tq::PressKey(Qt::Key_Space));
    QCOMPARE(fx.calls().value(0), QStringLiteral("GetDialogMode()"));
    QCOMPARE(fx.calls().value(1), QStringLiteral("SetDialogMode(52)"));
    QCOMPARE(scene.dialogMode, ZD::DM_HideMeshEdit);
    QVERIFY(fx.widget<QPushButton>("qtAutoHideMeshPushButton")->isChecked());
    QCOMPARE(fx.listRows(kGeneral), (QStringList{"Arm|green|", "UpperArm||"}));

    // Inside the edit mode the tools follow in the tab order.
    QStringList tools;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(tq::PressKey(Qt::Key_Tab));
        tools << tq::FocusName();
    }
    QCOMPARE(tools, (QStringList{"qtGrowPushButton", "qtShrinkPushButton", "qtMirrorPushButton",
                                 "qtSelectNotConformPushButton"}));

    // Back to the list: the arrow keys pick Arm, Tab and Space assign it.
    QVERIFY(TabTo(kGeneral, false));
    fx.clearCalls();
    QVERIFY(tq::PressKey(Qt::Key_Home));
    QCOMPARE(fx.calls(), tq::ShowGroupCalls("Arm", false));
    scene.pick = {{tq::kPanelAvatar, {1, 2}}};
    QVERIFY(TabTo("qtAsignGroupPushButton"));
    fx.clearCalls();
    QVERIFY(tq::PressKey(Qt::Key_Space));
    QCOMPARE(fx.calls().value(0), QStringLiteral("SetHideGroup(\"Arm\", true, true)"));
    QCOMPARE(*scene.GroupElements(tq::kPanelAvatar, QStringLiteral("Arm")), (ZD::ElementIndexSet{1, 2}));

    // The custom groups: Shift+Tab up to the mode radio buttons, Down checks the custom one.
    QVERIFY(TabTo("qtDefaultHideGroupRadioButton", false));
    QVERIFY(tq::PressKey(Qt::Key_Down));
    QCOMPARE(tq::FocusName(), QStringLiteral("qtCustomHideGroupRadioButton"));
    QVERIFY(fx.widget<QWidget>("qtCustomHideGroupRadioButton")->property("checked").toBool());
    QCOMPARE(fx.listRows(kGeneral), (QStringList{"Belt|green|editable", "Cap|green|editable"}));

    // Tab skips the category (off in custom mode) and the filter's count; Insert creates and names a group.
    QVERIFY(TabTo(kGeneral));
    QVERIFY(tq::PressKey(Qt::Key_Insert));
    QVERIFY2(fx.openEditor(), "Insert opened no editor");
    QCOMPARE(fx.openEditor()->text(), QStringLiteral("New custom group"));
    fx.clearCalls();
    QVERIFY(tq::PressKey(Qt::Key_H));
    QVERIFY(tq::PressKey(Qt::Key_A));
    QVERIFY(tq::PressKey(Qt::Key_T));
    QVERIFY(tq::PressKey(Qt::Key_Return));
    QCOMPARE(fx.calls(), tq::RenameCalls("New custom group", "hat"));
    QCOMPARE(tq::FocusName(), QString::fromLatin1(kGeneral));

    // Up to Cap, F2 and rename it.
    QVERIFY(tq::PressKey(Qt::Key_Up));
    QCOMPARE(fx.currentText(kGeneral), QStringLiteral("Cap"));
    QVERIFY(tq::PressKey(Qt::Key_F2));
    QVERIFY2(fx.openEditor(), "F2 opened no editor");
    fx.clearCalls();
    QVERIFY(tq::PressKey(Qt::Key_A, Qt::ControlModifier));
    for (int letter : {Qt::Key_H, Qt::Key_O, Qt::Key_O, Qt::Key_D})
        QVERIFY(tq::PressKey(letter));
    QVERIFY(tq::PressKey(Qt::Key_Return));
    QCOMPARE(fx.calls(), tq::RenameCalls("Cap", "hood"));

    // Ctrl+F, type, and the list shows what matches; Delete still works on the current row.
    QVERIFY(tq::PressKey(Qt::Key_F, Qt::ControlModifier));
    QVERIFY(tq::PressKey(Qt::Key_B));
    QCOMPARE(fx.widget<QLabel>("qtFilterCountLabel")->text(), QStringLiteral("1 of 3, and the current group"));
    QVERIFY(tq::PressKey(Qt::Key_Escape));
    QCOMPARE(fx.widget<QLabel>("qtFilterCountLabel")->text(), QStringLiteral("3 of 3"));
    QVERIFY(TabTo(kGeneral));
    QCOMPARE(fx.currentText(kGeneral), QStringLiteral("hood"));
    fx.clearCalls();
    QVERIFY(tq::PressKey(Qt::Key_Delete));
    QCOMPARE(fx.calls().value(0), QStringLiteral("GetCurrentAvatar(0)"));
    QCOMPARE(fx.calls().value(1), QStringLiteral("RemoveHideGroup(7, \"hood\", true, true)"));
    QCOMPARE(fx.listRows(kGeneral), (QStringList{"Belt|green|editable", "hat|green|editable"}));

    // Leave the edit mode from its button.
    QVERIFY(TabTo("qtAutoHideMeshPushButton"));
    QVERIFY(tq::PressKey(Qt::Key_Space));
    QCOMPARE(scene.dialogMode, ZD::DM_None);
    QVERIFY(!fx.widget<QPushButton>("qtAutoHideMeshPushButton")->isChecked());
    QVERIFY(fx.widget<QWidget>("qtAutoHideMeshWidget")->isHidden());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
