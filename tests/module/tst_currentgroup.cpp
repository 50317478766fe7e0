// The current group: which group buttons are enabled, and which group the host is asked to show on the
// selected object and on the first object of the object list, when the user clicks a group or a refill ends.

#include "section/CAutoHideMeshSection.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QListWidget>
#include <QtTest>

namespace {

// The handle 7 is also written out in kAvatarNames and in one row of clickCalls_data, and 8 in
// many Show() lines, so these values cannot be changed here alone.
constexpr ZD::ObjectHandle kAvatar = 7;
constexpr ZD::ObjectHandle kOther = 8; // a cloth
constexpr ZD::ObjectHandle kFile = 9;  // the object whose groups become the default names on a file load

// The General list belongs to tab 0 and the Semi list to tab 1; the tests choose the list name
// from the tab number in this way.
const char* const kGeneral = "qtGeneralListWidget";
const char* const kSemi = "qtSemiListWidget";

using Handles = QList<quint64>;

// Loads the module, makes defaults the default group names through a file load, and enters the hide-mesh
// edit mode with selected as the selected object and objects as the host's object list. Clears the journal.
bool Enter(tq::ModuleFixture& fx, const QStringList& defaults, const QStringList& avatarGroups,
           ZD::ObjectHandle selected = kOther, const Handles& objects = {20, 21})
{
    // The fixture must not have been started before. On false the caller reports fx.lastError(),
    // and the scene has not been filled.
    if (!fx.start())
        return false;
    sim::Scene& scene = fx.host.scene;
    scene.AddAvatar(kAvatar, avatarGroups);
    scene.currentAvatar = kAvatar;
    scene.AddAvatar(kFile, defaults);
    // The file object has to be selected while the load runs, since the load takes the default
    // names from its groups. The selection that the test wants is set afterwards; setting it
    // earlier would make another object's groups the defaults.
    scene.selected = kFile;
    fx.host.LoadFile(ZD::FT_Avatar);
    scene.AddObject(kOther, sim::ObjectKind::Cloth);
    for (const quint64 object : objects)
        scene.AddObject(object, sim::ObjectKind::Mesh);
    scene.selected = selected;
    // The order of the handles is kept, and it matters: the host calls of a click go to the first
    // object of this list.
    scene.objectList.assign(objects.begin(), objects.end());
    // The mode is announced last, when the selection and the object list are in place, and the
    // clear then drops the calls of the whole set-up.
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    fx.clearCalls();
    return true;
}

QString Text(const ZD::WString& text)
{
    return ZD::ToQString(text);
}

// Builds the journal line of one ShowHideGroup call. In the expected lists the flag is true for
// the selected object and false for the first object of the list.
QString Show(quint64 object, const QString& name, bool flag)
{
    // The name and the flag are inserted by one arg() call, so a percent sign in a group name
    // would not be taken for a place marker.
    return QStringLiteral("ShowHideGroup(%1, \"%2\", %3)").arg(object).arg(name, flag ? "true" : "false");
}

// These are the journal lines of the calls that surround ShowHideGroup. A click in default mode
// gives them in this order: object list, selected object, avatar, avatar's names, the show calls,
// and the refresh at the end.
const QString kObjectList = QStringLiteral("GetObjectList([], true)");
const QString kSelected = QStringLiteral("GetSelectedObject()");
const QString kAvatarCall = QStringLiteral("GetCurrentAvatar(0)");
const QString kAvatarNames = QStringLiteral("GetHideGroupNames(7, [])");
const QString kRefresh = QStringLiteral("RefreshDisplay(0)");

} // namespace

// Each test lets Enter set up default names, avatar groups, selection and object list, then drives
// the panel through the fixture as a user would. Two results are watched: the button states, and
// the journal of host calls, compared in full and in order. Set-up calls must be cleared first. A
// fixture lives for one test or row, so no current group carries over to the next.
class TestCurrentGroup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tq::installWarningGuard(); }
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void buttonsWithCurrentItem_data();
    void buttonsWithCurrentItem();
    void buttonsWithoutCurrentItem_data();
    void buttonsWithoutCurrentItem();
    void clickCalls_data();
    void clickCalls();
    void noCurrentItemCalls_data();
    void noCurrentItemCalls();
    void clickingCurrentItemAgainRepeatsCalls();
    void keyboardNavigationShowsTheGroup();
    void f2InDefaultModeAfterADragKeepsTheCurrentGroup_data();
    void f2InDefaultModeAfterADragKeepsTheCurrentGroup();
    void clickWiring_data();
    void clickWiring();
};

// The states follow one rule. In custom mode all four buttons are enabled. In default mode Rename
// and New stay off, and Delete is on when the avatar has a group of exactly the clicked name and
// is not itself the selected object. So "arm", "Arm_Semi" and "Arm_L" do not count for "Arm",
// while a selection of 0 leaves Delete on.
void TestCurrentGroup::buttonsWithCurrentItem_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QStringList>("avatarGroups");
    QTest::addColumn<quint64>("selected");
    QTest::addColumn<QString>("states");

    // The item clicked is always "Arm" (the default name Arm, or a custom group Arm when there is none).
    QTest::newRow("custom") << true << QStringList{"Arm"} << quint64(kOther) << "Assign=1 Rename=1 New=1 Delete=1";
    QTest::newRow("custom, avatar selected")
        << true << QStringList{"Arm"} << quint64(kAvatar) << "Assign=1 Rename=1 New=1 Delete=1";
    QTest::newRow("default, other selected, avatar holds Arm")
        << false << QStringList{"Leg", "Arm"} << quint64(kOther) << "Assign=1 Rename=0 New=0 Delete=1";
    QTest::newRow("default, avatar selected, avatar holds Arm")
        << false << QStringList{"Arm"} << quint64(kAvatar) << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("default, other selected, only arm")
        << false << QStringList{"arm"} << quint64(kOther) << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("default, other selected, only Arm_Semi")
        << false << QStringList{"Arm_Semi"} << quint64(kOther) << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("default, other selected, only Arm_L")
        << false << QStringList{"Arm_L"} << quint64(kOther) << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("default, nothing selected, avatar holds Arm")
        << false << QStringList{"Arm"} << quint64(0) << "Assign=1 Rename=0 New=0 Delete=1";
}

void TestCurrentGroup::buttonsWithCurrentItem()
{
    QFETCH(bool, custom);
    QFETCH(QStringList, avatarGroups);
    QFETCH(quint64, selected);
    QFETCH(QString, states);

    tq::ModuleFixture fx;
    // In custom mode Arm is no default name there, so the avatar's Arm is a custom group.
    QVERIFY2(Enter(fx, custom ? QStringList{"Leg"} : QStringList{"Arm"}, avatarGroups, selected),
             qPrintable(fx.lastError()));
    if (custom)
        QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    // Confirms that row 0 is Arm before it is clicked. The text before the first '|' is the group
    // name, and value(0) gives an empty string for an empty list, so that case fails here instead
    // of reading past the end.
    QCOMPARE(fx.listRows(kGeneral).value(0).section('|', 0, 0), QStringLiteral("Arm"));
    QVERIFY2(fx.clickListRow(kGeneral, 0), qPrintable(fx.lastError()));
    QCOMPARE(fx.buttonStates(), states);
}

void TestCurrentGroup::buttonsWithoutCurrentItem_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("states");

    // New is the one button that needs no current item, and it stays tied to custom mode.
    QTest::newRow("custom") << true << "Assign=0 Rename=0 New=1 Delete=0";
    QTest::newRow("default") << false << "Assign=0 Rename=0 New=0 Delete=0";
}

// From a state with every button the current item allows, a refill that leaves no current item.
void TestCurrentGroup::buttonsWithoutCurrentItem()
{
    QFETCH(bool, custom);
    QFETCH(QString, states);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {custom ? "Leg" : "Arm"}, {"Arm"}), qPrintable(fx.lastError()));
    if (custom)
        QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListRow(kGeneral, 0), qPrintable(fx.lastError()));
    // The buttons are checked before the refill as well, so the disabled states at the end are
    // known to come from losing the current item.
    QCOMPARE(fx.buttonStates(),
             QString(custom ? "Assign=1 Rename=1 New=1 Delete=1" : "Assign=1 Rename=0 New=0 Delete=1"));

    // The Semi list has no row "Arm".
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow(kSemi), -1);
    QCOMPARE(fx.buttonStates(), states);
}

void TestCurrentGroup::clickCalls_data()
{
    // The selected object is shown the name without its Semi part, while the first object of the
    // list gets the full text: a click on "Arm_Semi_L" gives Show(8, "Arm", true) and Show(20,
    // "Arm_Semi_L", false).
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("item");
    QTest::addColumn<quint64>("selected");
    QTest::addColumn<Handles>("objects");
    QTest::addColumn<QStringList>("calls");

    // Default names Arm, Arm_Semi_L, Leg; avatar groups Arm, Leg_Semi.
    QTest::newRow("General Arm")
        << false << 0 << ""
        << "Arm" << quint64(kOther) << Handles{20, 21}
        << QStringList{kObjectList, kSelected, kAvatarCall, kAvatarNames, Show(8, "Arm", true), Show(20, "Arm", false),
                       kRefresh};
    QTest::newRow("Semi Arm_Semi") << false << 1 << ""
                                   << "Arm_Semi" << quint64(kOther) << Handles{20, 21}
                                   << QStringList{kObjectList,
                                                  kSelected,
                                                  kAvatarCall,
                                                  kAvatarNames,
                                                  Show(8, "Arm", true),
                                                  Show(20, "Arm_Semi", false),
                                                  kRefresh};
    QTest::newRow("Semi Arm_Semi_L") << false << 1 << ""
                                     << "Arm_Semi_L" << quint64(kOther) << Handles{20, 21}
                                     << QStringList{kObjectList,
                                                    kSelected,
                                                    kAvatarCall,
                                                    kAvatarNames,
                                                    Show(8, "Arm", true),
                                                    Show(20, "Arm_Semi_L", false),
                                                    kRefresh};
    // The category column makes the test switch to Leg before it looks for the item. One object in
    // the list is enough for the second show call here.
    QTest::newRow("Semi Leg_Semi") << false << 1 << "Leg"
                                   << "Leg_Semi" << quint64(kOther) << Handles{20}
                                   << QStringList{kObjectList,
                                                  kSelected,
                                                  kAvatarCall,
                                                  kAvatarNames,
                                                  Show(8, "Leg", true),
                                                  Show(20, "Leg_Semi", false),
                                                  kRefresh};
    // With the avatar selected the module does not ask for the avatar's group names, and the
    // avatar itself, 7, is the object shown.
    QTest::newRow("avatar selected: no names asked")
        << false << 0 << ""
        << "Arm" << quint64(kAvatar) << Handles{20, 21}
        << QStringList{kObjectList, kSelected, kAvatarCall, Show(7, "Arm", true), Show(20, "Arm", false), kRefresh};
    // A missing selection does not stop the click: the call goes out with object 0, and the first
    // object of the list is still shown the group.
    QTest::newRow("nothing selected: 0 passed on")
        << false << 0 << ""
        << "Arm" << quint64(0) << Handles{20, 21}
        << QStringList{kObjectList, kSelected, kAvatarCall, kAvatarNames, Show(0, "Arm", true), Show(20, "Arm", false),
                       kRefresh};
    // Without a first object the second show call is left out, but the display is still refreshed.
    QTest::newRow("empty object list") << false << 0 << ""
                                       << "Arm" << quint64(kOther) << Handles{}
                                       << QStringList{kObjectList,          kSelected, kAvatarCall, kAvatarNames,
                                                      Show(8, "Arm", true), kRefresh};
    // Custom mode asks neither for the current avatar nor for its names on a click, so those two
    // lines are absent from the custom rows.
    QTest::newRow("custom General") << true << 0 << ""
                                    << "Belt" << quint64(kOther) << Handles{20, 21}
                                    << QStringList{kObjectList, kSelected, Show(8, "Belt", true),
                                                   Show(20, "Belt", false), kRefresh};
    QTest::newRow("custom Semi") << true << 1 << ""
                                 << "Belt_Semi_2" << quint64(kOther) << Handles{21}
                                 << QStringList{kObjectList, kSelected, Show(8, "Belt", true),
                                                Show(21, "Belt_Semi_2", false), kRefresh};
    QTest::newRow("custom, empty object list") << true << 0 << ""
                                               << "Belt" << quint64(kOther) << Handles{}
                                               << QStringList{kObjectList, kSelected, Show(8, "Belt", true), kRefresh};
}

void TestCurrentGroup::clickCalls()
{
    QFETCH(bool, custom);
    QFETCH(int, tab);
    QFETCH(QString, category);
    QFETCH(QString, item);
    QFETCH(quint64, selected);
    QFETCH(Handles, objects);
    QFETCH(QStringList, calls);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "Arm_Semi_L", "Leg"}, {"Arm", "Leg_Semi", "Belt", "Belt_Semi_2"}, selected, objects),
             qPrintable(fx.lastError()));
    // Category, mode and tab are set in this order before the item is looked up, and each may
    // refill the lists. The journal is cleared after them, so that it holds the calls of the click
    // alone.
    if (!category.isEmpty())
        QVERIFY2(fx.chooseCategory(category), qPrintable(fx.lastError()));
    if (custom)
        QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    if (tab != 0)
        QVERIFY2(fx.selectTab(tab), qPrintable(fx.lastError()));
    const char* const list = tab == 0 ? kGeneral : kSemi;
    fx.clearCalls();

    QVERIFY2(fx.clickListItem(list, item), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentText(list), item);
    // The module keeps the full text of the item as the current group, also where the selected
    // object is shown the shorter name.
    QCOMPARE(Text(fx.state()->CurrentGroupName()), item);
    QCOMPARE(fx.calls(), calls);
}

void TestCurrentGroup::noCurrentItemCalls_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<Handles>("objects");
    QTest::addColumn<QStringList>("applyCalls");

    // Without a current item the selected object is shown the empty name. Unlike after a click,
    // the first object of the list follows only if the list has at least two handles: {20} gives
    // no second call, {20, 21} gives one for 20. The row {21, 20, 22} shows that the first handle
    // is meant and not the smallest.
    const QStringList head{kObjectList, kSelected, Show(8, "", true)};
    QTest::newRow("no handles") << false << Handles{} << head + QStringList{kRefresh};
    QTest::newRow("one handle") << false << Handles{20} << head + QStringList{kRefresh};
    QTest::newRow("two handles") << false << Handles{20, 21} << head + QStringList{Show(20, "", false), kRefresh};
    QTest::newRow("three handles") << false << Handles{21, 20, 22} << head + QStringList{Show(21, "", false), kRefresh};
    QTest::newRow("custom, one handle") << true << Handles{20} << head + QStringList{kRefresh};
    QTest::newRow("custom, two handles") << true << Handles{20, 21}
                                         << head + QStringList{Show(20, "", false), kRefresh};
}

// A refill of a list without the current group's row ends on the no-current-item path.
void TestCurrentGroup::noCurrentItemCalls()
{
    QFETCH(bool, custom);
    QFETCH(Handles, objects);
    QFETCH(QStringList, applyCalls);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm"}, {"Arm", "Belt"}, kOther, objects), qPrintable(fx.lastError()));
    if (custom)
        QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListRow(kGeneral, 0), qPrintable(fx.lastError()));
    // The selected object must be showing a group at this point, or the empty name at the end
    // would prove nothing.
    QVERIFY(!fx.host.scene.ShownGroup(kOther).isEmpty());
    fx.clearCalls();

    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    // The refill itself asks the host first: in default mode for the avatar and its names, in
    // custom mode for the names alone. The calls of the no-current-item path follow, so for two
    // handles in custom mode the journal starts with kAvatarNames and ends with kRefresh.
    const QStringList refill = custom ? QStringList{kAvatarNames} : QStringList{kAvatarCall, kAvatarNames};
    QCOMPARE(fx.calls(), refill + applyCalls);
    QCOMPARE(fx.host.scene.ShownGroup(kOther), QString(""));
}

void TestCurrentGroup::clickingCurrentItemAgainRepeatsCalls()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "Leg"}, {"Arm"}), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListRow(kGeneral, 0), qPrintable(fx.lastError()));
    fx.clearCalls();

    // The row is already current, so no change of the current row takes place. The calls must come
    // from the click itself, and the third click shows that they do not stop after one repeat.
    QVERIFY2(fx.clickListRow(kGeneral, 0), qPrintable(fx.lastError()));
    const QStringList expected{
        kObjectList, kSelected, kAvatarCall, kAvatarNames, Show(8, "Arm", true), Show(20, "Arm", false), kRefresh};
    QCOMPARE(fx.calls(), expected);
    fx.clearCalls();
    QVERIFY2(fx.clickListRow(kGeneral, 0), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls(), expected);
}

// A row reached with the arrow keys becomes the current group exactly as a click on it does: each key
// press runs the click's host calls, and the next refill goes back to that row.
void TestCurrentGroup::keyboardNavigationShowsTheGroup()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "UpperArm", "Arm_L"}, {"Arm"}), qPrintable(fx.lastError()));
    auto* const list = fx.widget<QListWidget>(kGeneral);
    QVERIFY(list);
    QVERIFY2(fx.clickListRow(kGeneral, 0), qPrintable(fx.lastError()));
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=0 New=0 Delete=1"));
    fx.clearCalls();

    // The click has to leave the focus in the list, since a user's arrow keys go to the widget
    // that has it.
    QVERIFY(list->hasFocus());
    // Two presses lead from row 0 over row 1 to row 2. The journal must hold the full set of calls
    // for "UpperArm" and then for "Arm_L", so the row passed on the way is not skipped.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    fx.processEvents();

    const auto show = [](const QString& name) {
        return QStringList{kObjectList,           kSelected, kAvatarCall, kAvatarNames, Show(8, name, true),
                           Show(20, name, false), kRefresh};
    };
    QCOMPARE(fx.currentRow(kGeneral), 2);
    QCOMPARE(fx.calls(), show("UpperArm") + show("Arm_L"));
    // Delete was on for Arm, a group that the avatar holds, and goes off for Arm_L, which it does
    // not. The buttons thus follow the keys as well as the host calls do.
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=0 New=0 Delete=0"));
    QCOMPARE(Text(fx.state()->CurrentGroupName()), QStringLiteral("Arm_L"));
    QCOMPARE(fx.host.scene.ShownGroup(kOther), QStringLiteral("Arm_L"));

    // The next refill goes back to the current group's row.
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow(kGeneral), 2);
    QCOMPARE(fx.host.scene.ShownGroup(kOther), QStringLiteral("Arm_L"));
    QCOMPARE(fx.calls().last(), kRefresh);
}

void TestCurrentGroup::f2InDefaultModeAfterADragKeepsTheCurrentGroup_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("marker"); // of the tab's rows

    QTest::newRow("General") << 0 << "";
    QTest::newRow("Semi") << 1 << "_Semi";
}

// ForeArm is clicked, then a drag from Arm to UpperArm makes UpperArm the current row. F2 renames nothing in
// default mode and so changes no current group: the next refill makes current the row of the group that the
// host was shown last (the full text goes to the first object of the object list), whichever the drag left.
void TestCurrentGroup::f2InDefaultModeAfterADragKeepsTheCurrentGroup()
{
    QFETCH(int, tab);
    QFETCH(QString, marker);
    const char* const listName = tab == 1 ? kSemi : kGeneral;

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "UpperArm", "ForeArm", "Leg"}, {"Arm"}), qPrintable(fx.lastError()));
    // PressKey below is given no widget, so the panel has to be active for the key to reach it.
    QVERIFY(tq::ActivatePanel(fx));
    if (tab == 1)
        QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    // Four default names were loaded, but Leg is not among the rows of this list. The rows are
    // Arm, UpperArm and ForeArm, with "_Semi" added on the second tab.
    QCOMPARE(fx.listRows(listName).size(), 3);
    QVERIFY2(fx.clickListItem(listName, "ForeArm" + marker), qPrintable(fx.lastError()));
    QVERIFY(tq::DragRow(fx, listName, "Arm" + marker, "UpperArm" + marker));
    QCOMPARE(fx.currentText(listName), "UpperArm" + marker);
    // The group is read from the host and not written out, as the test does not fix whether the
    // drag changes it. Object 20 is used because it receives the full text, which can be compared
    // with a row. An empty name would make the comparison at the end worthless, hence the check
    // that follows.
    const QString group = fx.host.scene.ShownGroup(20);
    QVERIFY(!group.isEmpty());
    fx.clearCalls();

    QVERIFY(tq::PressKey(Qt::Key_F2));
    // F2 must have no effect at all: no host call and no open editor on the row.
    QCOMPARE(fx.calls(), QStringList());
    QVERIFY(!fx.openEditor());

    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    // The row made current by the drag may differ from the group shown last; after the refill the
    // list has to agree with the host again.
    QCOMPARE(fx.currentText(listName), group);
    QCOMPARE(fx.host.scene.ShownGroup(20), group);
}

// Clicks on the viewport reach the click handler of the list they land on.
void TestCurrentGroup::clickWiring_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("calls");

    // Row 1 is clicked and not row 0, so a handler that took the first row whatever was clicked
    // would fail. Both rows of the table expect the selected object to be shown "UpperArm", and
    // they differ in the text for object 20.
    QTest::newRow("6 General") << 0 << 1 << "UpperArm" << QStringList{kObjectList,
                                                                      kSelected,
                                                                      kAvatarCall,
                                                                      kAvatarNames,
                                                                      Show(8, "UpperArm", true),
                                                                      Show(20, "UpperArm", false),
                                                                      kRefresh};
    QTest::newRow("8 Semi") << 1 << 1 << "UpperArm_Semi" << QStringList{kObjectList,
                                                                        kSelected,
                                                                        kAvatarCall,
                                                                        kAvatarNames,
                                                                        Show(8, "UpperArm", true),
                                                                        Show(20, "UpperArm_Semi", false),
                                                                        kRefresh};
}

void TestCurrentGroup::clickWiring()
{
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QStringList, calls);
    const char* const list = tab == 0 ? kGeneral : kSemi;

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "UpperArm"}, {"UpperArm"}), qPrintable(fx.lastError()));
    if (tab != 0)
        QVERIFY2(fx.selectTab(tab), qPrintable(fx.lastError()));
    fx.clearCalls();

    QVERIFY2(fx.clickListRow(list, row), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow(list), row);
    QCOMPARE(Text(fx.state()->CurrentGroupName()), name);
    QCOMPARE(fx.calls(), calls);
    // section() cuts the name at the Semi marker: "UpperArm_Semi" gives "UpperArm", and a name
    // without the marker stays whole.
    QCOMPARE(fx.host.scene.ShownGroup(kOther), name.section("_Semi", 0, 0));
    QCOMPARE(fx.host.scene.ShownGroup(20), name);
    // The avatar holds a group "UpperArm" but none called "UpperArm_Semi", so Delete is enabled on
    // the General tab and disabled on the Semi tab.
    QCOMPARE(fx.buttonStates(),
             QString(tab == 0 ? "Assign=1 Rename=0 New=0 Delete=1" : "Assign=1 Rename=0 New=0 Delete=0"));
}

// Supplies main() with the application object that the panel's widgets need; the moc output of the
// class above is included after it.
QTEST_MAIN(TestCurrentGroup)
#include "tst_currentgroup.moc"
