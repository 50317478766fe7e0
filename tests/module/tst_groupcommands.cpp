// The group commands as the user meets them: New, Rename and the in-place edit, Delete, Assign and Display,
// each reached through its button or the list's item editor, and checked against the host calls they make
// and what the lists and buttons show afterwards.

#include "section/CAutoHideMeshSection.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr ZD::ObjectHandle kFileObject = 5; // selected when the file loads: its groups are the default names
constexpr ZD::ObjectHandle kAvatar = 7;
constexpr ZD::ObjectHandle kOtherAvatar = 8;
constexpr ZD::ObjectHandle kCloth = 20; // the first handle of the object list

// The usual scene: the default names Arm, UpperArm and Leg; the avatar's custom groups are Belt, Belt_Semi
// and Cap. In default mode (category "Arm") the General list shows Arm (green) and UpperArm, the Semi list
// Arm_Semi (green) and UpperArm_Semi; in custom mode General shows Belt and Cap, Semi shows Belt_Semi.
const QStringList kDefaults = {"Arm", "UpperArm", "Leg"};
const QStringList kAvatarGroups = {"Arm", "Arm_Semi", "Belt", "Belt_Semi", "Cap"};

const char* ListName(int tab)
{
    return tab == 1 ? "qtSemiListWidget" : "qtGeneralListWidget";
}

// Loads a file with kFileObject selected (its groups become the default names), then lets the host enter
// the hide-mesh edit mode for kAvatar.
bool EnterEditMode(tq::ModuleFixture& fx, const QStringList& defaults = kDefaults,
                   const QStringList& avatarGroups = kAvatarGroups)
{
    if (!fx.start())
        return false;
    sim::Scene& scene = fx.host.scene;
    sim::SceneObject& file = scene.AddObject(kFileObject, sim::ObjectKind::Mesh, QStringLiteral("File"));
    for (const QString& name : defaults)
        file.hideGroups.push_back(sim::HideGroup{ZD::ToWString(name), {}});
    scene.AddAvatar(kAvatar, avatarGroups);
    scene.AddAvatar(kOtherAvatar, {"Hat", "Hat_Semi"});
    scene.AddObject(kCloth, sim::ObjectKind::Cloth);
    scene.objectList = {kCloth, kAvatar};
    scene.currentAvatar = kAvatar;
    scene.selected = kFileObject;
    fx.host.LoadFile(ZD::FT_Avatar);
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    return true;
}

// Picks the group mode with its radio button and the tab with its tab bar.
bool ChooseView(tq::ModuleFixture& fx, bool custom, int tab)
{
    if (custom && !fx.clickButton("qtCustomHideGroupRadioButton"))
        return false;
    return tab == 0 || fx.selectTab(tab);
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

class TestGroupCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void commandCalls_data();
    void commandCalls();
    void finishedEditNames_data();
    void finishedEditNames();
    void finishedEditRefillsNothing();
    void renameAfterKeyboardMove_data();
    void renameAfterKeyboardMove();
    void commandsAfterADrag_data();
    void commandsAfterADrag();
    void noCurrentItemMakesNoCall_data();
    void noCurrentItemMakesNoCall();
    void renameOnDefaultItemOpensNoEditor();
    void newUsesBaseNamesAndSemiMarker_data();
    void newUsesBaseNamesAndSemiMarker();
    void newOpensEditorAndEscapeKeepsHostName();
    void newThenCommitNamesTheNewGroup();
    void newMakesFirstMatchingRowCurrent();
    void newWithoutMatchingRowOpensNoEditor();
    void newKeepsListSignalsBlocked_data();
    void newKeepsListSignalsBlocked();
    void commandWhileEditorOpen_data();
    void commandWhileEditorOpen();
};

void TestGroupCommands::initTestCase()
{
    tq::installWarningGuard();
}

void TestGroupCommands::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestGroupCommands::commandCalls_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("item"); // clicked before the command; empty: none
    QTest::addColumn<quint64>("avatarAtClick");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("buttons");

    const QString allOn = QStringLiteral("Assign=1 Rename=1 New=1 Delete=1");
    const QString onlyNew = QStringLiteral("Assign=0 Rename=0 New=1 Delete=0");

    QTest::newRow("New, custom General") << true << 0 << "Belt" << quint64(kAvatar) << QByteArray("qtNewPushButton")
                                         << QStringList{"GetCurrentAvatar(0)",
                                                        "GetHideGroupNames(7, [])",
                                                        "GetUniqueName([\"Arm\", \"Arm\", \"Belt\", \"Belt\", "
                                                        "\"Cap\"], \"New custom group\")",
                                                        "SetHideGroup(\"New custom group\", false, false)",
                                                        "GetHideGroupNames(7, [])",
                                                        "GetObjectList([], true)",
                                                        "GetSelectedObject()",
                                                        "ShowHideGroup(5, \"New custom group\", true)",
                                                        "ShowHideGroup(20, \"New custom group\", false)",
                                                        "RefreshDisplay(0)"}
                                         << QStringList{"Belt|green|editable", "Cap|green|editable",
                                                        "New custom group|green|editable"}
                                         << "New custom group" << allOn;
    QTest::newRow("New, custom Semi") << true << 1 << "Belt_Semi" << quint64(kAvatar) << QByteArray("qtNewPushButton")
                                      << QStringList{"GetCurrentAvatar(0)",
                                                     "GetHideGroupNames(7, [])",
                                                     "GetUniqueName([\"Arm\", \"Arm\", \"Belt\", \"Belt\", "
                                                     "\"Cap\"], \"New custom group\")",
                                                     "SetHideGroup(\"New custom group_Semi\", false, false)",
                                                     "GetHideGroupNames(7, [])",
                                                     "GetObjectList([], true)",
                                                     "GetSelectedObject()",
                                                     "ShowHideGroup(5, \"New custom group\", true)",
                                                     "ShowHideGroup(20, \"New custom group_Semi\", false)",
                                                     "RefreshDisplay(0)"}
                                      << QStringList{"Belt_Semi|green|editable", "New custom group_Semi|green|editable"}
                                      << "New custom group_Semi" << allOn;
    // The names come from the avatar current at the click; the list stays that of the captured avatar.
    QTest::newRow("New, another avatar current")
        << true << 0 << "Belt" << quint64(kOtherAvatar) << QByteArray("qtNewPushButton")
        << QStringList{"GetCurrentAvatar(0)",
                       "GetHideGroupNames(8, [])",
                       "GetUniqueName([\"Hat\", \"Hat\"], \"New custom group\")",
                       "SetHideGroup(\"New custom group\", false, false)",
                       "GetHideGroupNames(7, [])",
                       "GetObjectList([], true)",
                       "GetSelectedObject()",
                       "ShowHideGroup(5, \"\", true)",
                       "ShowHideGroup(20, \"\", false)",
                       "RefreshDisplay(0)"}
        << QStringList{"Belt|green|editable", "Cap|green|editable"} << QString() << onlyNew;
    QTest::newRow("Delete, custom General")
        << true << 0 << "Belt" << quint64(kAvatar) << QByteArray("qtDeletePushButton")
        << QStringList{"GetCurrentAvatar(0)",
                       "RemoveHideGroup(7, \"Belt\", true, true)",
                       "GetHideGroupNames(7, [])",
                       "GetObjectList([], true)",
                       "GetSelectedObject()",
                       "ShowHideGroup(5, \"\", true)",
                       "ShowHideGroup(20, \"\", false)",
                       "RefreshDisplay(0)"}
        << QStringList{"Cap|green|editable"} << QString() << onlyNew;
    // The full text of the item goes to the host, semi marker included.
    QTest::newRow("Delete, default Semi")
        << false << 1 << "Arm_Semi" << quint64(kAvatar) << QByteArray("qtDeletePushButton")
        << QStringList{"GetCurrentAvatar(0)",
                       "RemoveHideGroup(7, \"Arm_Semi\", true, true)",
                       "GetCurrentAvatar(0)",
                       "GetHideGroupNames(7, [])",
                       "GetObjectList([], true)",
                       "GetSelectedObject()",
                       "GetCurrentAvatar(0)",
                       "GetHideGroupNames(7, [])",
                       "ShowHideGroup(5, \"Arm\", true)",
                       "ShowHideGroup(20, \"Arm_Semi\", false)",
                       "RefreshDisplay(0)"}
        << QStringList{"Arm_Semi||", "UpperArm_Semi||"} << "Arm_Semi"
        << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("Delete, another avatar current")
        << true << 0 << "Cap" << quint64(kOtherAvatar) << QByteArray("qtDeletePushButton")
        << QStringList{"GetCurrentAvatar(0)",
                       "RemoveHideGroup(8, \"Cap\", true, true)",
                       "GetHideGroupNames(7, [])",
                       "GetObjectList([], true)",
                       "GetSelectedObject()",
                       "ShowHideGroup(5, \"Cap\", true)",
                       "ShowHideGroup(20, \"Cap\", false)",
                       "RefreshDisplay(0)"}
        << QStringList{"Belt|green|editable", "Cap|green|editable"} << "Cap" << allOn;
    QTest::newRow("Assign, default General")
        << false << 0 << "Arm" << quint64(kAvatar) << QByteArray("qtAsignGroupPushButton")
        << QStringList{"SetHideGroup(\"Arm\", true, true)",
                       "GetCurrentAvatar(0)",
                       "GetHideGroupNames(7, [])",
                       "GetObjectList([], true)",
                       "GetSelectedObject()",
                       "GetCurrentAvatar(0)",
                       "GetHideGroupNames(7, [])",
                       "ShowHideGroup(5, \"Arm\", true)",
                       "ShowHideGroup(20, \"Arm\", false)",
                       "RefreshDisplay(0)"}
        << QStringList{"Arm|green|", "UpperArm||"} << "Arm"
        << "Assign=1 Rename=0 New=0 Delete=1";
    // A default group the avatar does not hold yet: the refill shows it green afterwards.
    QTest::newRow("Assign, default Semi, new group")
        << false << 1 << "UpperArm_Semi" << quint64(kAvatar) << QByteArray("qtAsignGroupPushButton")
        << QStringList{"SetHideGroup(\"UpperArm_Semi\", true, true)",
                       "GetCurrentAvatar(0)",
                       "GetHideGroupNames(7, [])",
                       "GetObjectList([], true)",
                       "GetSelectedObject()",
                       "GetCurrentAvatar(0)",
                       "GetHideGroupNames(7, [])",
                       "ShowHideGroup(5, \"UpperArm\", true)",
                       "ShowHideGroup(20, \"UpperArm_Semi\", false)",
                       "RefreshDisplay(0)"}
        << QStringList{"Arm_Semi|green|", "UpperArm_Semi|green|"} << "UpperArm_Semi"
        << "Assign=1 Rename=0 New=0 Delete=1";
    QTest::newRow("Assign, custom Semi") << true << 1 << "Belt_Semi" << quint64(kAvatar)
                                         << QByteArray("qtAsignGroupPushButton")
                                         << QStringList{"SetHideGroup(\"Belt_Semi\", true, true)",
                                                        "GetHideGroupNames(7, [])",
                                                        "GetObjectList([], true)",
                                                        "GetSelectedObject()",
                                                        "ShowHideGroup(5, \"Belt\", true)",
                                                        "ShowHideGroup(20, \"Belt_Semi\", false)",
                                                        "RefreshDisplay(0)"}
                                         << QStringList{"Belt_Semi|green|editable"} << "Belt_Semi" << allOn;
    QTest::newRow("Display") << true << 0 << "Belt" << quint64(kAvatar) << QByteArray("qtDisplayPushButton")
                             << QStringList{"GetCurrentAvatar(0)", "PrepareHideMeshDisplay(7, false)",
                                            "ApplyHideMeshDisplay(7, true)"}
                             << QStringList{"Belt|green|editable", "Cap|green|editable"} << "Belt" << allOn;
    QTest::newRow("Display, another avatar current")
        << false << 0 << "Arm" << quint64(kOtherAvatar) << QByteArray("qtDisplayPushButton")
        << QStringList{"GetCurrentAvatar(0)", "PrepareHideMeshDisplay(8, false)", "ApplyHideMeshDisplay(8, true)"}
        << QStringList{"Arm|green|", "UpperArm||"} << "Arm"
        << "Assign=1 Rename=0 New=0 Delete=1";
    QTest::newRow("Display, no avatar") << false << 1 << "Arm_Semi" << quint64(0) << QByteArray("qtDisplayPushButton")
                                        << QStringList{"GetCurrentAvatar(0)", "PrepareHideMeshDisplay(0, false)",
                                                       "ApplyHideMeshDisplay(0, true)"}
                                        << QStringList{"Arm_Semi|green|", "UpperArm_Semi||"} << "Arm_Semi"
                                        << "Assign=1 Rename=0 New=0 Delete=1";
    QTest::newRow("Display, no current item")
        << false << 0 << QString() << quint64(kAvatar) << QByteArray("qtDisplayPushButton")
        << QStringList{"GetCurrentAvatar(0)", "PrepareHideMeshDisplay(7, false)", "ApplyHideMeshDisplay(7, true)"}
        << QStringList{"Arm|green|", "UpperArm||"} << QString() << "Assign=0 Rename=0 New=0 Delete=0";
}

void TestGroupCommands::commandCalls()
{
    QFETCH(bool, custom);
    QFETCH(int, tab);
    QFETCH(QString, item);
    QFETCH(quint64, avatarAtClick);
    QFETCH(QByteArray, button);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, rows);
    QFETCH(QString, current);
    QFETCH(QString, buttons);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, custom, tab), qPrintable(fx.lastError()));
    if (!item.isEmpty())
        QVERIFY2(fx.clickListItem(ListName(tab), item), qPrintable(fx.lastError()));
    fx.host.SetCurrentAvatar(avatarAtClick);

    fx.clearCalls();
    QVERIFY2(fx.clickButton(button.constData()), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), expected);
    QCOMPARE(fx.listRows(ListName(tab)), rows);
    QCOMPARE(fx.currentText(ListName(tab)), current);
    QCOMPARE(fx.buttonStates(), buttons);
}

void TestGroupCommands::finishedEditNames_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamed"); // empty: no new name

    QTest::newRow("General, Left_Arm") << 0 << "Left_Arm"
                                       << "LeftArm";
    QTest::newRow("General, Arm_Semi") << 0 << "Arm_Semi"
                                       << "Arm";
    QTest::newRow("General, Arm_semi") << 0 << "Arm_semi"
                                       << "Armsemi";
    // The avatar holds Leg: a text that gives Leg is a refused merge (tst_mends), so the cut is shown on Hip.
    QTest::newRow("General, Hip_Semi_L") << 0 << "Hip_Semi_L"
                                         << "Hip";
    QTest::newRow("General, unchanged Arm") << 0 << "Arm"
                                            << "Arm";
    QTest::newRow("General, a blank") << 0 << " "
                                      << " ";
    QTest::newRow("General, empty") << 0 << ""
                                    << "";
    QTest::newRow("General, underscores only") << 0 << "___"
                                               << "";
    QTest::newRow("General, bare marker") << 0 << "_Semi"
                                          << "";
    QTest::newRow("General, marker first") << 0 << "_Semi_x"
                                           << "";
    QTest::newRow("Semi, Arm") << 1 << "Arm"
                               << "Arm_Semi";
    QTest::newRow("Semi, unchanged Arm_Semi") << 1 << "Arm_Semi"
                                              << "Arm_Semi";
    QTest::newRow("Semi, Left_Arm_Semi") << 1 << "Left_Arm_Semi"
                                         << "LeftArm_Semi";
    QTest::newRow("Semi, empty") << 1 << ""
                                 << "";
    QTest::newRow("Semi, underscores only") << 1 << "___"
                                            << "";
    QTest::newRow("Semi, bare marker") << 1 << "_Semi"
                                       << "";
    QTest::newRow("Semi, marker first") << 1 << "_Semi_x"
                                        << "";
}

// The custom groups Arm (General) and Arm_Semi (Semi) are renamed in the real editor, committed with Return.
void TestGroupCommands::finishedEditNames()
{
    QFETCH(int, tab);
    QFETCH(QString, typed);
    QFETCH(QString, renamed);

    tq::ModuleFixture fx;
    const QStringList avatarGroups = {"Arm", "Arm_Semi", "Cap", "Leg", "Leg_Semi"};
    QVERIFY2(EnterEditMode(fx, {"Leg"}, avatarGroups), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, tab), qPrintable(fx.lastError()));
    const QString old = tab == 0 ? QStringLiteral("Arm") : QStringLiteral("Arm_Semi");
    QVERIFY2(fx.clickListItem(ListName(tab), old), qPrintable(fx.lastError()));
    const int row = fx.currentRow(ListName(tab));
    QStringList rows = fx.listRows(ListName(tab));

    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.openEditor(), "Rename opened no editor");
    QCOMPARE(fx.openEditor()->text(), old);
    QVERIFY2(fx.typeInEditorAndCommit(typed), qPrintable(fx.lastError()));
    QVERIFY(!fx.openEditor());

    if (renamed.isEmpty()) {
        QCOMPARE(fx.calls(), QStringList());
        QCOMPARE(fx.currentText(ListName(tab)), old);
        QCOMPARE(fx.listRows(ListName(tab)), rows);
        QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), old);
        QCOMPARE(fx.host.scene.GroupNames(kAvatar), avatarGroups);
        return;
    }
    QCOMPARE(fx.calls(), tq::RenameCalls(old, renamed));
    QCOMPARE(fx.currentRow(ListName(tab)), row);
    rows[row] = renamed + QStringLiteral("|green|editable");
    QCOMPARE(fx.listRows(ListName(tab)), rows);
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), renamed);
    QVERIFY(fx.host.scene.GroupNames(kAvatar).contains(renamed));
    if (renamed != old)
        QVERIFY(!fx.host.scene.GroupNames(kAvatar).contains(old));
}

// A finished rename leaves the list and the buttons as they were: no refill, no new button states.
void TestGroupCommands::finishedEditRefillsNothing()
{
    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, 0), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Belt"), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));

    // Meanwhile the host gains a custom group and two buttons are off: a refill would show the one and
    // an ApplyCurrentGroup would switch the others back on.
    fx.host.scene.Find(kAvatar)->AddGroup(u"Zed");
    fx.widget<QPushButton>("qtNewPushButton")->setEnabled(false);
    fx.widget<QPushButton>("qtDeletePushButton")->setEnabled(false);

    fx.clearCalls();
    QVERIFY2(fx.typeInEditorAndCommit(QStringLiteral("Hat")), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), tq::RenameCalls("Belt", "Hat"));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), (QStringList{"Hat|green|editable", "Cap|green|editable"}));
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=1 New=0 Delete=0"));
    QCOMPARE(fx.host.scene.GroupNames(kAvatar), (QStringList{"Arm", "Arm_Semi", "Hat", "Belt_Semi", "Cap", "Zed"}));
}

void TestGroupCommands::renameAfterKeyboardMove_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("groups");

    QTest::newRow("new name") << "Hood" << tq::RenameCalls("Cap", "Hood")
                              << QStringList{"Belt|green|editable", "Hood|green|editable"}
                              << QStringList{"Arm", "Arm_Semi", "Belt", "Belt_Semi", "Hood"};
    QTest::newRow("empty") << "" << QStringList() << QStringList{"Belt|green|editable", "Cap|green|editable"}
                           << kAvatarGroups;
}

// The current row moved with the keyboard after Belt was clicked: Rename edits Cap, so the host must rename
// Cap (not Belt), and an empty edit gives Cap its own name back.
void TestGroupCommands::renameAfterKeyboardMove()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, groups);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, 0), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Belt"), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>("qtGeneralListWidget");
    QVERIFY(list && list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(fx.currentText("qtGeneralListWidget"), QStringLiteral("Cap"));

    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.openEditor(), "Rename opened no editor");
    QCOMPARE(fx.openEditor()->text(), QStringLiteral("Cap"));
    QVERIFY2(fx.typeInEditorAndCommit(typed), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), expected);
    QCOMPARE(fx.listRows("qtGeneralListWidget"), rows);
    QCOMPARE(fx.host.scene.GroupNames(kAvatar), groups);
}

void TestGroupCommands::commandsAfterADrag_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("command"); // "Rename" or "Delete"
    QTest::addColumn<bool>("byKey");      // F2 or Delete in the list instead of the button

    for (const int tab : {0, 1}) {
        for (const char* command : {"Rename", "Delete"}) {
            for (const bool byKey : {false, true}) {
                const QString name =
                    QStringLiteral("%1, %2 by its %3")
                        .arg(tab == 1 ? QLatin1String("Semi") : QLatin1String("General"), QLatin1String(command),
                             byKey ? QLatin1String("key") : QLatin1String("button"));
                QTest::newRow(qPrintable(name)) << tab << QString::fromLatin1(command) << byKey;
            }
        }
    }
}

// Belt was clicked last; then a press on Cap and a drag to Hood make Hood the current row, without a click.
// The commands act on the current row: Rename opens Hood and renames Hood, Delete removes Hood; Belt and Cap
// stay. What the drag itself tells the host is left out.
void TestGroupCommands::commandsAfterADrag()
{
    QFETCH(int, tab);
    QFETCH(QString, command);
    QFETCH(bool, byKey);
    const char* list = ListName(tab);
    const QString semi = tab == 1 ? QStringLiteral("_Semi") : QString();
    const QStringList avatarGroups = {"Arm", "Belt", "Belt_Semi", "Cap", "Cap_Semi", "Hood", "Hood_Semi"};

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx, kDefaults, avatarGroups), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, tab), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(list).size(), 3);
    QVERIFY2(fx.clickListItem(list, "Belt" + semi), qPrintable(fx.lastError()));
    QVERIFY(tq::DragRow(fx, list, "Cap" + semi, "Hood" + semi));
    QCOMPARE(fx.currentText(list), "Hood" + semi);
    QVERIFY(fx.widget<QListWidget>(list)->hasFocus());
    fx.clearCalls();

    QStringList groups = avatarGroups;
    if (command == QLatin1String("Rename")) {
        if (byKey)
            QVERIFY(tq::PressKey(Qt::Key_F2));
        else
            QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
        QVERIFY2(fx.openEditor(), "no editor opened");
        QCOMPARE(fx.openEditor()->text(), "Hood" + semi);
        QVERIFY2(fx.typeInEditorAndCommit(QStringLiteral("Strap")), qPrintable(fx.lastError()));
        QCOMPARE(fx.calls(), tq::RenameCalls("Hood" + semi, "Strap" + semi));
        groups[groups.indexOf("Hood" + semi)] = "Strap" + semi;
    } else {
        if (byKey)
            QVERIFY(tq::PressKey(Qt::Key_Delete));
        else
            QVERIFY2(fx.clickButton("qtDeletePushButton"), qPrintable(fx.lastError()));
        // The refill after it follows the current group, which the drag may or may not have changed.
        const QStringList removal = fx.calls().mid(0, 2);
        QCOMPARE(removal,
                 (QStringList{"GetCurrentAvatar(0)", "RemoveHideGroup(7, " + Quoted("Hood" + semi) + ", true, true)"}));
        groups.removeOne("Hood" + semi);
        QCOMPARE(fx.listRows(list), (QStringList{"Belt" + semi + "|green|editable", "Cap" + semi + "|green|editable"}));
    }
    QCOMPARE(fx.host.scene.GroupNames(kAvatar), groups);
}

void TestGroupCommands::noCurrentItemMakesNoCall_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QByteArray>("button");

    for (const char* button : {"qtRenamePushButton", "qtDeletePushButton", "qtAsignGroupPushButton"}) {
        for (const char* state : {"after start", "default mode, nothing clicked", "other tab's item current"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(button), QLatin1String(state))))
                << QString::fromLatin1(state) << QByteArray(button);
    }
}

// The module keeps these buttons off without a current item, so they are switched on here by hand: what is
// left to stop the command is its own check of the current list.
void TestGroupCommands::noCurrentItemMakesNoCall()
{
    QFETCH(QString, state);
    QFETCH(QByteArray, button);

    tq::ModuleFixture fx;
    const char* list = "qtGeneralListWidget";
    if (state == QLatin1String("after start")) {
        QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    } else {
        QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
        if (state == QLatin1String("other tab's item current")) {
            // General keeps Belt current while the Semi list, now the current one, has no current item.
            QVERIFY2(ChooseView(fx, true, 0), qPrintable(fx.lastError()));
            QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Belt"), qPrintable(fx.lastError()));
            QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
            QCOMPARE(fx.currentText("qtGeneralListWidget"), QStringLiteral("Belt"));
            list = "qtSemiListWidget";
        }
        const QString states = fx.buttonStates();
        QVERIFY2(states.startsWith(QStringLiteral("Assign=0 Rename=0")) && states.endsWith(QStringLiteral("Delete=0")),
                 qPrintable(states));
    }
    QCOMPARE(fx.currentRow(list), -1);
    const QStringList rows = fx.listRows(list);
    const QStringList groups = fx.host.scene.GroupNames(kAvatar);
    fx.widget<QPushButton>(button.constData())->setEnabled(true);

    fx.clearCalls();
    QVERIFY2(fx.clickButton(button.constData()), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), QStringList());
    QVERIFY(!fx.openEditor());
    QCOMPARE(fx.listRows(list), rows);
    QCOMPARE(fx.host.scene.GroupNames(kAvatar), groups);
}

// Default-mode items are not editable: Rename opens nothing there (and asks the view for nothing, which
// would print a warning).
void TestGroupCommands::renameOnDefaultItemOpensNoEditor()
{
    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Arm"), qPrintable(fx.lastError()));
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=0 New=0 Delete=1"));
    fx.widget<QPushButton>("qtRenamePushButton")->setEnabled(true);

    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));

    QVERIFY(!fx.openEditor());
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(fx.listRows("qtGeneralListWidget"), (QStringList{"Arm|green|", "UpperArm||"}));
}

void TestGroupCommands::newUsesBaseNamesAndSemiMarker_data()
{
    QTest::addColumn<QString>("answer"); // forced answer of GetUniqueName; empty: the host's own
    QTest::addColumn<QString>("stored");

    QTest::newRow("host's own answer") << QString() << "New custom group_Semi";
    QTest::newRow("forced answer") << "Fresh"
                                   << "Fresh_Semi";
}

// In the Semi tab the avatar's groups Arm and Leg_Semi reach GetUniqueName as their base names, and the
// answer is stored with the semi marker.
void TestGroupCommands::newUsesBaseNamesAndSemiMarker()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx, {}, {"Arm", "Leg_Semi"}), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, 1), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtSemiListWidget"), QStringList{"Leg_Semi|green|editable"});
    if (!answer.isEmpty())
        fx.host.SetUniqueNameAnswer(ZD::ToWString(answer));

    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));

    const QString base = answer.isEmpty() ? QStringLiteral("New custom group") : answer;
    QCOMPARE(fx.calls(),
             (QStringList{"GetCurrentAvatar(0)", "GetHideGroupNames(7, [])",
                          "GetUniqueName([\"Arm\", \"Leg\"], \"New custom group\")",
                          QStringLiteral("SetHideGroup(%1, false, false)").arg(Quoted(stored)),
                          "GetHideGroupNames(7, [])", "GetObjectList([], true)", "GetSelectedObject()",
                          QStringLiteral("ShowHideGroup(5, %1, true)").arg(Quoted(base)),
                          QStringLiteral("ShowHideGroup(20, %1, false)").arg(Quoted(stored)), "RefreshDisplay(0)"}));
    QCOMPARE(fx.host.journal().calls().at(2).result.toString(), base);
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), stored);
    QCOMPARE(fx.host.scene.GroupNames(kAvatar), (QStringList{"Arm", "Leg_Semi", stored}));
    QCOMPARE(fx.currentText("qtSemiListWidget"), stored);
}

// After New the new group's row is current with its editor open; Escape leaves the group under the name
// the host gave it.
void TestGroupCommands::newOpensEditorAndEscapeKeepsHostName()
{
    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, 0), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Belt"), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));

    QCOMPARE(fx.currentRow("qtGeneralListWidget"), 2);
    QLineEdit* editor = fx.openEditor();
    QVERIFY2(editor, "New opened no editor");
    QCOMPARE(editor->text(), QStringLiteral("New custom group"));
    QListWidget* list = fx.widget<QListWidget>("qtGeneralListWidget");
    QVERIFY(list->visualItemRect(list->item(2)).intersects(editor->geometry()));

    fx.clearCalls();
    QVERIFY2(fx.cancelEditor(), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), QStringList());
    QVERIFY(!fx.openEditor());
    QCOMPARE(fx.listRows("qtGeneralListWidget"),
             (QStringList{"Belt|green|editable", "Cap|green|editable", "New custom group|green|editable"}));
    QCOMPARE(fx.host.scene.GroupNames(kAvatar),
             (QStringList{"Arm", "Arm_Semi", "Belt", "Belt_Semi", "Cap", "New custom group"}));
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), QStringLiteral("New custom group"));
}

// The usual way to name a new group: New, type the name, Return.
void TestGroupCommands::newThenCommitNamesTheNewGroup()
{
    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, 1), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));

    fx.clearCalls();
    QVERIFY2(fx.typeInEditorAndCommit(QStringLiteral("Hat_L")), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), tq::RenameCalls("New custom group_Semi", "HatL_Semi"));
    QCOMPARE(fx.listRows("qtSemiListWidget"), (QStringList{"Belt_Semi|green|editable", "HatL_Semi|green|editable"}));
    QCOMPARE(fx.host.scene.GroupNames(kAvatar),
             (QStringList{"Arm", "Arm_Semi", "Belt", "Belt_Semi", "Cap", "HatL_Semi"}));
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), QStringLiteral("HatL_Semi"));
}

// With the new name shown twice the first of the rows becomes current and gets the editor (the refill
// alone would have made the last one current).
void TestGroupCommands::newMakesFirstMatchingRowCurrent()
{
    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx, {"Leg"}, {"Cap", "Belt", "Cap"}), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, 0), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Belt"), qPrintable(fx.lastError()));
    fx.host.SetUniqueNameAnswer(u"Cap");

    QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow("qtGeneralListWidget"), 0);
    QVERIFY2(fx.openEditor(), "New opened no editor");

    fx.clearCalls();
    QVERIFY2(fx.typeInEditorAndCommit(QStringLiteral("Hood")), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtGeneralListWidget"),
             (QStringList{"Hood|green|editable", "Belt|green|editable", "Cap|green|editable"}));
    QCOMPARE(fx.calls(), tq::RenameCalls("Cap", "Hood"));
}

// A new name that the list does not show (here a default group's name in custom mode) leaves the list
// without a current item and opens no editor.
void TestGroupCommands::newWithoutMatchingRowOpensNoEditor()
{
    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, 0), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Belt"), qPrintable(fx.lastError()));
    fx.host.SetUniqueNameAnswer(u"Leg");

    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), (QStringList{"GetCurrentAvatar(0)", "GetHideGroupNames(7, [])",
                                      "GetUniqueName([\"Arm\", \"Arm\", \"Belt\", \"Belt\", \"Cap\"], \"New custom "
                                      "group\")",
                                      "SetHideGroup(\"Leg\", false, false)", "GetHideGroupNames(7, [])",
                                      "GetObjectList([], true)", "GetSelectedObject()", "ShowHideGroup(5, \"\", true)",
                                      "ShowHideGroup(20, \"\", false)", "RefreshDisplay(0)"}));
    QCOMPARE(fx.currentRow("qtGeneralListWidget"), -1);
    QVERIFY(!fx.openEditor());
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=0 Rename=0 New=1 Delete=0"));
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), QStringLiteral("Leg"));
}

void TestGroupCommands::newKeepsListSignalsBlocked_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("blockedBefore");

    QTest::newRow("General") << 0 << false;
    QTest::newRow("Semi") << 1 << false;
    QTest::newRow("General, blocked before") << 0 << true;
}

// New moves the current row (refill, then its own choice of row) without a signal from the list, and gives
// the list back the blocking state it had.
void TestGroupCommands::newKeepsListSignalsBlocked()
{
    QFETCH(int, tab);
    QFETCH(bool, blockedBefore);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, tab), qPrintable(fx.lastError()));
    const char* name = ListName(tab);
    QVERIFY2(fx.clickListRow(name, 0), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(name);
    QVERIFY(list);
    list->blockSignals(blockedBefore);
    QSignalSpy rowSpy(list, &QListWidget::currentRowChanged);

    QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));

    QCOMPARE(rowSpy.count(), 0);
    QCOMPARE(list->signalsBlocked(), blockedBefore);
    QCOMPARE(fx.currentRow(name), list->count() - 1);
    QVERIFY(fx.openEditor());

    // The spy does hear the list once its signals flow.
    QVERIFY2(fx.cancelEditor(), qPrintable(fx.lastError()));
    list->blockSignals(false);
    QVERIFY2(fx.clickListRow(name, 0), qPrintable(fx.lastError()));
    QCOMPARE(rowSpy.count(), 1);
}

void TestGroupCommands::commandWhileEditorOpen_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("panelActive");
    QTest::addColumn<QString>("hostEvent"); // arrives while the editor is open; empty: none
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("editorText"); // the editor open afterwards; null: none

    const QStringList renamed = tq::RenameCalls("Belt", "Hood");
    // New after Belt became Hood (in Belt's place among the avatar's groups), then the refill showing the new
    // group.
    const QStringList newAfterHood = {"GetCurrentAvatar(0)",
                                      "GetHideGroupNames(7, [])",
                                      "GetUniqueName([\"Arm\", \"Arm\", \"Hood\", \"Belt\", \"Cap\"], \"New "
                                      "custom group\")",
                                      "SetHideGroup(\"New custom group\", false, false)",
                                      "GetHideGroupNames(7, [])",
                                      "GetObjectList([], true)",
                                      "GetSelectedObject()",
                                      "ShowHideGroup(5, \"New custom group\", true)",
                                      "ShowHideGroup(20, \"New custom group\", false)",
                                      "RefreshDisplay(0)"};
    const QStringList renamedRows = {"Hood|green|editable", "Cap|green|editable"};
    const QStringList newRows = {"Hood|green|editable", "Cap|green|editable", "New custom group|green|editable"};

    for (const bool active : {true, false}) {
        const char* const panel = active ? "" : ", panel's window not active";
        for (const char* event : {"", "FileLoaded"}) {
            const QString suffix =
                QLatin1String(*event ? ", after " : "") + QLatin1String(event) + QLatin1String(panel);
            QTest::addRow("Rename%s", qPrintable(suffix))
                << QByteArray("qtRenamePushButton") << active << event << renamed << renamedRows << "Hood";
            QTest::addRow("New%s", qPrintable(suffix)) << QByteArray("qtNewPushButton") << active << event
                                                       << renamed + newAfterHood << newRows << "New custom group";
        }
    }
    // The host's refill drops the editor without a commit: Rename then edits the group again.
    QTest::newRow("Rename, after a refill by DialogModeChanged")
        << QByteArray("qtRenamePushButton") << true << "DialogModeChanged" << QStringList()
        << QStringList{"Belt|green|editable", "Cap|green|editable"} << "Belt";
}

// A second command while the item editor is still open: the open edit is finished first, through the usual
// commit with its host calls, then the command does its own work, and Qt is never asked for a second
// editor. Whether the click took the focus from the editor (its window active) or could not (the user works
// in another window, so the editor has no focus to lose) makes no difference.
void TestGroupCommands::commandWhileEditorOpen()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, panelActive);
    QFETCH(QString, hostEvent);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, rows);
    QFETCH(QString, editorText);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QVERIFY2(ChooseView(fx, true, 0), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Belt"), qPrintable(fx.lastError()));
    QWidget elsewhere;
    if (!panelActive) {
        elsewhere.resize(100, 100);
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    }
    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
    QLineEdit* editor = fx.openEditor();
    QVERIFY2(editor, "Rename opened no editor");
    QCOMPARE(editor->hasFocus(), panelActive);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Hood"));

    if (hostEvent == QLatin1String("FileLoaded"))
        fx.host.LoadFile(ZD::FT_Avatar);
    else if (hostEvent == QLatin1String("DialogModeChanged"))
        fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    fx.processEvents();

    fx.clearCalls();
    QVERIFY2(fx.clickButton(button.constData()), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), expected);
    QCOMPARE(fx.listRows("qtGeneralListWidget"), rows);
    QLineEdit* const after = fx.openEditor();
    QCOMPARE(after ? after->text() : QString(), editorText);
    QCOMPARE(fx.currentText("qtGeneralListWidget"), editorText);
}

QTEST_MAIN(TestGroupCommands)
#include "tst_groupcommands.moc"
