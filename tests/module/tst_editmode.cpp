// The hide-mesh edit mode as the host and the user drive it: when the section may be shown and used, the
// auto-hide-mesh button, entering and leaving on the host's mode announcements, a new selection, and a
// loaded file's default group names.

#include "section/CAutoHideMeshSection.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/WarningGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

Q_DECLARE_METATYPE(sim::ModeAnnouncement)

namespace {

constexpr ZD::ObjectHandle kFileObject = 5; // selected when the file loads: its groups are the default names
constexpr ZD::ObjectHandle kAvatar = 7;
constexpr ZD::ObjectHandle kOther = 9;  // a prop the user selects later
constexpr ZD::ObjectHandle kCloth = 20; // the first handle of the object list

// The file object's groups are the default names Arm, UpperArm and Leg; in default mode (category "Arm")
// the General list shows Arm (green, the avatar holds it) and UpperArm.
void BuildScene(sim::Scene& scene)
{
    sim::SceneObject& file = scene.AddObject(kFileObject, sim::ObjectKind::Mesh, QStringLiteral("File"));
    for (const char16_t* name : {u"Arm", u"UpperArm", u"Leg"})
        file.hideGroups.push_back(sim::HideGroup{name, {}});
    scene.AddAvatar(kAvatar, {"Arm", "Arm_Semi", "Belt", "Cap"});
    scene.AddObject(kOther, sim::ObjectKind::Prop);
    scene.AddObject(kCloth, sim::ObjectKind::Cloth);
    scene.objectList = {kCloth, kAvatar};
    scene.currentAvatar = kAvatar;
    scene.selected = kFileObject;
}

// Started, the scene built and the file loaded with kFileObject selected.
bool LoadFile(tq::ModuleFixture& fx)
{
    if (!fx.start())
        return false;
    BuildScene(fx.host.scene);
    fx.host.LoadFile(ZD::FT_Avatar);
    return true;
}

ZD::EDialogMode Mode(int value)
{
    return static_cast<ZD::EDialogMode>(value);
}

QWidget* Area(tq::ModuleFixture& fx)
{
    return fx.widget<QWidget>("qtAutoHideMeshWidget");
}

// A refill of the default General list with no current item, and ApplyCurrentGroup's part of it.
const QStringList kApplyNoItem = {"GetObjectList([], true)", "GetSelectedObject()", "ShowHideGroup(5, \"\", true)",
                                  "ShowHideGroup(20, \"\", false)", "RefreshDisplay(0)"};
const QStringList kDefaultRefill = {"GetCurrentAvatar(0)", "GetHideGroupNames(7, [])"};
const QStringList kRefillNoItem = kDefaultRefill + kApplyNoItem;
const QStringList kAvailability = {"GetSelectedObject()", "GetDialogMode()"};

// ApplyCurrentGroup with group's row current in default mode: the group shown on the selected file object
// and the first handle.
QStringList ApplyShowing(const QString& group)
{
    return QStringList{"GetObjectList([], true)", "GetSelectedObject()"} + kDefaultRefill +
           QStringList{QStringLiteral("ShowHideGroup(5, \"%1\", true)").arg(group),
                       QStringLiteral("ShowHideGroup(20, \"%1\", false)").arg(group), "RefreshDisplay(0)"};
}

} // namespace

class TestEditMode : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void sectionAvailability_data();
    void sectionAvailability();
    void autoHideMeshButton_data();
    void autoHideMeshButton();
    void entering_data();
    void entering();
    void reenteringShowsCurrentGroup();
    void firstEntryRefillsBeforeFillingCategories();
    void enteringFollowsTabWidget();
    void enteringWhileDisabled_data();
    void enteringWhileDisabled();
    void leaving_data();
    void leaving();
    void leavingWithNothingSelected_data();
    void leavingWithNothingSelected();
    void noSectionModesOnlyDisable_data();
    void noSectionModesOnlyDisable();
    void selectionChangeOutsideEditMode_data();
    void selectionChangeOutsideEditMode();
    void selectionChangeInEditMode_data();
    void selectionChangeInEditMode();
    void fileLoadedReplacesDefaultNames();
    void fileLoadedWithNothingSelected();
    void typicalRoad_data();
    void typicalRoad();
};

void TestEditMode::initTestCase()
{
    tq::installWarningGuard();
}

void TestEditMode::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestEditMode::sectionAvailability_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint64>("selected");
    QTest::addColumn<bool>("available");

    QTest::newRow("52, nothing selected") << 52 << quint64(0) << true;
    QTest::newRow("52, object selected") << 52 << quint64(kFileObject) << true;
    QTest::newRow("53, object selected") << 53 << quint64(kFileObject) << false;
    QTest::newRow("53, nothing selected") << 53 << quint64(0) << false;
    QTest::newRow("54, object selected") << 54 << quint64(kFileObject) << false;
    QTest::newRow("54, nothing selected") << 54 << quint64(0) << false;
    QTest::newRow("0, object selected") << 0 << quint64(kFileObject) << true;
    QTest::newRow("0, nothing selected") << 0 << quint64(0) << false;
    QTest::newRow("51, object selected") << 51 << quint64(kOther) << true;
    QTest::newRow("55, nothing selected") << 55 << quint64(0) << false;
    QTest::newRow("-1, object selected") << -1 << quint64(kOther) << true;
}

// Seen where the user sees it: FileLoaded shows or hides the section, a mode announcement enables or
// disables it. Each starts from the opposite state.
void TestEditMode::sectionAvailability()
{
    QFETCH(int, mode);
    QFETCH(quint64, selected);
    QFETCH(bool, available);

    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    BuildScene(fx.host.scene);
    QWidget* section = fx.section();
    fx.host.scene.dialogMode = Mode(mode);
    fx.host.scene.selected = selected;

    section->setVisible(!available);
    fx.clearCalls();
    fx.host.LoadFile(ZD::FT_Project);
    QCOMPARE(section->isHidden(), !available);
    QCOMPARE(fx.calls().mid(0, 2), kAvailability);

    section->setEnabled(!available);
    fx.host.AnnounceDialogMode(Mode(mode));
    QCOMPARE(section->isEnabled(), available);
    QCOMPARE(fx.calls().mid(fx.calls().size() - 2), kAvailability);
}

void TestEditMode::autoHideMeshButton_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("requested");

    QTest::newRow("52") << 52 << 0;
    QTest::newRow("0") << 0 << 52;
    QTest::newRow("53") << 53 << 52;
    QTest::newRow("54") << 54 << 52;
    QTest::newRow("51") << 51 << 52;
    QTest::newRow("7") << 7 << 52;
}

// The button only asks; the host's announcement is held back here so that nothing else runs.
void TestEditMode::autoHideMeshButton()
{
    QFETCH(int, mode);
    QFETCH(int, requested);

    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.SetModeAnnouncement(sim::ModeAnnouncement::Manual);
    fx.host.scene.dialogMode = Mode(mode);

    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtAutoHideMeshPushButton"), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), (QStringList{"GetDialogMode()", QStringLiteral("SetDialogMode(%1)").arg(requested)}));
    QCOMPARE(fx.host.pendingModes().size(), std::size_t(1));
    QCOMPARE(static_cast<int>(fx.host.pendingModes().front()), requested);
    QVERIFY(Area(fx)->isHidden());
    QCOMPARE(fx.state()->Avatar(), ZD::ObjectHandle(0));
}

void TestEditMode::entering_data()
{
    QTest::addColumn<bool>("backfaceVisible");

    QTest::newRow("back faces visible") << true;
    QTest::newRow("back faces hidden") << false;
}

void TestEditMode::entering()
{
    QFETCH(bool, backfaceVisible);

    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.scene.backfaceVisible = backfaceVisible;
    QCheckBox* cull = fx.widget<QCheckBox>("qtCullBackfaceCheckBox");
    QVERIFY(cull);
    cull->setChecked(backfaceVisible); // the opposite of what entering shows
    QVERIFY(fx.section()->isEnabled());

    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);

    const QStringList expected = QStringList{"GetSelectedObject()", "GetCurrentAvatar(0)"} + kRefillNoItem +
                                 kRefillNoItem + kApplyNoItem + kAvailability + kRefillNoItem +
                                 QStringList{"IsBackfaceVisible()", "BeginHideMeshEdit()"} + kAvailability;
    QCOMPARE(fx.calls(), expected);
    QVERIFY(!Area(fx)->isHidden());
    QVERIFY(Area(fx)->isVisible());
    QCOMPARE(fx.state()->Avatar(), kAvatar);
    QCOMPARE(cull->isChecked(), !backfaceVisible);
    // Set by program: the host's flag is not written back.
    QCOMPARE(fx.host.scene.backfaceVisible, backfaceVisible);
    QVERIFY(fx.host.scene.hideMeshEditing);
    QVERIFY(!fx.section()->isHidden());
    QVERIFY(fx.section()->isEnabled());
    QCOMPARE(fx.listRows("qtGeneralListWidget"), (QStringList{"Arm|green|", "UpperArm||"}));
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=0 Rename=0 New=0 Delete=0"));
}

// Entering again after a group was clicked: every refill makes its row current and shows it.
void TestEditMode::reenteringShowsCurrentGroup()
{
    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Arm"), qPrintable(fx.lastError()));
    fx.host.AnnounceDialogMode(ZD::DM_None);
    QVERIFY(Area(fx)->isHidden());

    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);

    const QStringList apply = ApplyShowing("Arm");
    const QStringList refill = kDefaultRefill + apply;
    const QStringList expected = QStringList{"GetSelectedObject()", "GetCurrentAvatar(0)"} + refill + refill + apply +
                                 kAvailability + refill + QStringList{"IsBackfaceVisible()", "BeginHideMeshEdit()"} +
                                 kAvailability;
    QCOMPARE(fx.calls(), expected);
    QCOMPARE(fx.currentText("qtGeneralListWidget"), QStringLiteral("Arm"));
    QCOMPARE(fx.host.scene.ShownGroup(kFileObject), QStringLiteral("Arm"));
    QVERIFY(!Area(fx)->isHidden());
}

// The first entry refills the list before it fills the category combo box, which is still empty then: that
// refill lists every default group and shows the group clicked before entering; only the refills after the
// combo box holds "Arm" narrow the list and lose the group.
void TestEditMode::firstEntryRefillsBeforeFillingCategories()
{
    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    QCOMPARE(fx.widget<QComboBox>("qtSortComboBox")->count(), 0);
    // Outside the edit mode the radio button already refills: with no category every default group is listed.
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), (QStringList{"Arm|green|", "UpperArm||", "Leg||"}));
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Leg"), qPrintable(fx.lastError()));

    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);

    const QStringList expected = QStringList{"GetSelectedObject()", "GetCurrentAvatar(0)"} + kDefaultRefill +
                                 ApplyShowing("Leg") + kRefillNoItem + kApplyNoItem + kAvailability + kRefillNoItem +
                                 QStringList{"IsBackfaceVisible()", "BeginHideMeshEdit()"} + kAvailability;
    QCOMPARE(fx.calls(), expected);
    QCOMPARE(fx.widget<QComboBox>("qtSortComboBox")->currentText(), QStringLiteral("Arm"));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), (QStringList{"Arm|green|", "UpperArm||"}));
    QCOMPARE(fx.currentRow("qtGeneralListWidget"), -1);
    QCOMPARE(fx.host.scene.ShownGroup(kFileObject), QString());
}

// Entering reads the tab widget's page afresh: a page turned without the section noticing is the one that
// is filled.
void TestEditMode::enteringFollowsTabWidget()
{
    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    QTabWidget* tabs = fx.widget<QTabWidget>("qtTabWidget");
    QVERIFY(tabs);
    tabs->blockSignals(true);
    tabs->setCurrentIndex(1);
    tabs->blockSignals(false);
    QCOMPARE(fx.state()->CurrentTab(), 0);

    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);

    QCOMPARE(fx.state()->CurrentTab(), 1);
    QCOMPARE(fx.state()->CurrentList(), fx.widget<QListWidget>("qtSemiListWidget"));
    QCOMPARE(fx.listRows("qtSemiListWidget"), (QStringList{"Arm_Semi|green|", "UpperArm_Semi||"}));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList());
}

void TestEditMode::enteringWhileDisabled_data()
{
    QTest::addColumn<bool>("checkedBefore");

    QTest::newRow("check box unchecked") << false;
    QTest::newRow("check box checked") << true;
}

// During playback the section is disabled: entering then fills the combo box once and leaves the cull check
// box alone, and the final availability check enables the section (mode 52).
void TestEditMode::enteringWhileDisabled()
{
    QFETCH(bool, checkedBefore);

    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.Play();
    QVERIFY(!fx.section()->isEnabled());
    fx.host.scene.backfaceVisible = checkedBefore; // entering while enabled would flip the check box
    QCheckBox* cull = fx.widget<QCheckBox>("qtCullBackfaceCheckBox");
    QVERIFY(cull);
    cull->setChecked(checkedBefore);

    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);

    const QStringList expected = QStringList{"GetSelectedObject()", "GetCurrentAvatar(0)"} + kRefillNoItem +
                                 kRefillNoItem + kApplyNoItem + kAvailability + QStringList{"BeginHideMeshEdit()"} +
                                 kAvailability;
    QCOMPARE(fx.calls(), expected);
    QCOMPARE(cull->isChecked(), checkedBefore);
    QVERIFY(!Area(fx)->isHidden());
    QCOMPARE(fx.state()->Avatar(), kAvatar);
    QVERIFY(fx.section()->isEnabled());
}

void TestEditMode::leaving_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("entered");

    QTest::newRow("52 to 0") << 0 << true;
    QTest::newRow("52 to 51") << 51 << true;
    QTest::newRow("52 to 55") << 55 << true;
    QTest::newRow("52 to -1") << -1 << true;
    QTest::newRow("0 to 0, never entered") << 0 << false;
    QTest::newRow("0 to 51, never entered") << 51 << false;
}

void TestEditMode::leaving()
{
    QFETCH(int, mode);
    QFETCH(bool, entered);

    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    if (entered) {
        fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
        QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Arm"), qPrintable(fx.lastError()));
        QCOMPARE(fx.host.scene.ShownGroup(kFileObject), QStringLiteral("Arm"));
        QVERIFY(!Area(fx)->isHidden());
    }
    fx.section()->setEnabled(false);

    fx.clearCalls();
    fx.host.AnnounceDialogMode(Mode(mode));

    QCOMPARE(fx.calls(), (QStringList{"GetSelectedObject()", "ShowHideGroup(5, \"\", true)", "EndHideMeshEdit(5)"} +
                          kAvailability));
    QCOMPARE(fx.host.scene.ShownGroup(kFileObject), QStringLiteral(""));
    QCOMPARE(fx.state()->Avatar(), ZD::ObjectHandle(0));
    QVERIFY(Area(fx)->isHidden());
    QVERIFY(!fx.host.scene.hideMeshEditing);
    QCOMPARE(fx.host.scene.lastEndHideMeshEditObject, kFileObject);
    QVERIFY(fx.section()->isEnabled());
}

void TestEditMode::leavingWithNothingSelected_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("to 0") << 0;
    QTest::newRow("to 51") << 51;
}

// With nothing selected there is no object to end the edit on: the edit stays as it was, only disabled.
void TestEditMode::leavingWithNothingSelected()
{
    QFETCH(int, mode);

    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    fx.host.scene.selected = 0;

    fx.clearCalls();
    fx.host.AnnounceDialogMode(Mode(mode));

    QCOMPARE(fx.calls(), QStringList{"GetSelectedObject()"} + kAvailability);
    QVERIFY(!Area(fx)->isHidden());
    QCOMPARE(fx.state()->Avatar(), kAvatar);
    QVERIFY(fx.host.scene.hideMeshEditing);
    QCOMPARE(fx.host.scene.counters.endHideMeshEdit, 0);
    QVERIFY(!fx.section()->isEnabled());
}

void TestEditMode::noSectionModesOnlyDisable_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("53") << 53;
    QTest::newRow("54") << 54;
}

// 53 and 54 tear nothing down; the next other mode does.
void TestEditMode::noSectionModesOnlyDisable()
{
    QFETCH(int, mode);

    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Arm"), qPrintable(fx.lastError()));

    fx.clearCalls();
    fx.host.AnnounceDialogMode(Mode(mode));

    QCOMPARE(fx.calls(), QStringList{"GetSelectedObject()"} + kAvailability);
    QVERIFY(!fx.section()->isEnabled());
    QVERIFY(!fx.section()->isHidden());
    QVERIFY(!Area(fx)->isHidden());
    QCOMPARE(fx.state()->Avatar(), kAvatar);
    QCOMPARE(fx.host.scene.ShownGroup(kFileObject), QStringLiteral("Arm"));
    QVERIFY(fx.host.scene.hideMeshEditing);

    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_None);

    QCOMPARE(fx.calls(), (QStringList{"GetSelectedObject()", "ShowHideGroup(5, \"\", true)", "EndHideMeshEdit(5)"} +
                          kAvailability));
    QVERIFY(Area(fx)->isHidden());
    QCOMPARE(fx.state()->Avatar(), ZD::ObjectHandle(0));
    QVERIFY(fx.section()->isEnabled());
}

void TestEditMode::selectionChangeOutsideEditMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint64>("newSelection");
    QTest::addColumn<bool>("visibleBefore"); // the opposite of what the availability would give

    QTest::newRow("0, object selected, hidden") << 0 << quint64(kOther) << false;
    QTest::newRow("0, selection cleared, shown") << 0 << quint64(0) << true;
    QTest::newRow("53, shown") << 53 << quint64(kOther) << true;
    QTest::newRow("54, shown") << 54 << quint64(kOther) << true;
    QTest::newRow("51, hidden") << 51 << quint64(kOther) << false;
}

void TestEditMode::selectionChangeOutsideEditMode()
{
    QFETCH(int, mode);
    QFETCH(quint64, newSelection);
    QFETCH(bool, visibleBefore);

    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.scene.dialogMode = Mode(mode);
    fx.section()->setVisible(visibleBefore);
    const bool enabledBefore = fx.section()->isEnabled();

    fx.clearCalls();
    fx.host.SelectObject(newSelection);
    fx.processEvents();

    QCOMPARE(fx.calls(), QStringList{"GetDialogMode()"});
    QCOMPARE(fx.section()->isHidden(), !visibleBefore);
    QCOMPARE(fx.section()->isEnabled(), enabledBefore);
    QVERIFY(fx.host.pendingModes().empty());
    QVERIFY(Area(fx)->isHidden());
}

void TestEditMode::selectionChangeInEditMode_data()
{
    QTest::addColumn<sim::ModeAnnouncement>("announcement");
    QTest::addColumn<quint64>("newSelection");
    QTest::addColumn<QStringList>("duringSignal");
    QTest::addColumn<QStringList>("afterEvents");
    QTest::addColumn<bool>("tornDown");

    const QStringList tearDownOther = {"GetSelectedObject()", "ShowHideGroup(9, \"\", true)", "EndHideMeshEdit(9)",
                                       "GetSelectedObject()", "GetDialogMode()"};
    const QStringList noTearDown = {"GetSelectedObject()", "GetSelectedObject()", "GetDialogMode()"};
    const QStringList request = {"GetDialogMode()", "SetDialogMode(0)"};

    QTest::newRow("announced at once") << sim::ModeAnnouncement::Immediate << quint64(kOther)
                                       << request + tearDownOther + kAvailability << QStringList() << true;
    QTest::newRow("announced later") << sim::ModeAnnouncement::Queued << quint64(kOther) << request + kAvailability
                                     << tearDownOther << true;
    QTest::newRow("selection cleared") << sim::ModeAnnouncement::Immediate << quint64(0)
                                       << request + noTearDown + kAvailability << QStringList() << false;
}

// A new selection in mode 52 asks for mode 0; the tear-down runs from the host's announcement, for the
// object then selected.
void TestEditMode::selectionChangeInEditMode()
{
    QFETCH(sim::ModeAnnouncement, announcement);
    QFETCH(quint64, newSelection);
    QFETCH(QStringList, duringSignal);
    QFETCH(QStringList, afterEvents);
    QFETCH(bool, tornDown);

    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Arm"), qPrintable(fx.lastError()));
    fx.host.SetModeAnnouncement(announcement);

    fx.clearCalls();
    fx.host.SelectObject(newSelection);
    QCOMPARE(fx.calls(), duringSignal);
    // Still mode 52 while the announcement is pending: the section stays shown and the edit goes on.
    if (announcement == sim::ModeAnnouncement::Queued) {
        QVERIFY(!fx.section()->isHidden());
        QVERIFY(!Area(fx)->isHidden());
    }

    fx.clearCalls();
    fx.processEvents();
    QCOMPARE(fx.calls(), afterEvents);

    QCOMPARE(fx.host.scene.dialogMode, ZD::DM_None);
    QCOMPARE(Area(fx)->isHidden(), tornDown);
    QCOMPARE(fx.state()->Avatar(), tornDown ? ZD::ObjectHandle(0) : kAvatar);
    QCOMPARE(fx.host.scene.hideMeshEditing, !tornDown);
    if (tornDown) {
        QCOMPARE(fx.host.scene.ShownGroup(kOther), QStringLiteral(""));
        QCOMPARE(fx.host.scene.lastEndHideMeshEditObject, kOther);
    }
    // Mode 0: available exactly while an object is selected.
    QCOMPARE(fx.section()->isEnabled(), newSelection != 0);
    QCOMPARE(fx.section()->isHidden(), newSelection == 0 && announcement == sim::ModeAnnouncement::Immediate);
}

// Each FileLoaded replaces the default names with the selected object's: the vector goes to the host empty,
// also with a host that appends to what it gets (the simulated host does), so no name is listed twice.
void TestEditMode::fileLoadedReplacesDefaultNames()
{
    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    BuildScene(fx.host.scene);
    fx.section()->hide();

    fx.clearCalls();
    fx.host.LoadFile(ZD::FT_Avatar);

    QCOMPARE(fx.calls(), (QStringList{"GetSelectedObject()", "GetDialogMode()", "GetSelectedObject()",
                                      "GetHideGroupNames(5, [])"}));
    QVERIFY(!fx.section()->isHidden());
    const sim::HostCall first = fx.host.journal().calls().back();
    QCOMPARE(first.out.toList(), (QVariantList{"Arm", "UpperArm", "Leg"}));

    fx.clearCalls();
    fx.host.LoadFile(ZD::FT_Cloth);

    QCOMPARE(fx.calls(), (QStringList{"GetSelectedObject()", "GetDialogMode()", "GetSelectedObject()",
                                      "GetHideGroupNames(5, [])"}));
    // The lists are not refilled here.
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList());
    // The next refill, with no category chosen yet, lists every default name once.
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), (QStringList{"Arm|green|", "UpperArm||", "Leg||"}));

    // A file whose object holds other names: the old ones go.
    fx.host.scene.Find(kFileObject)->hideGroups = {{u"Neck", {}}};
    fx.host.LoadFile(ZD::FT_Project);
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList{"Neck||"});
}

void TestEditMode::fileLoadedWithNothingSelected()
{
    tq::ModuleFixture fx;
    QVERIFY2(LoadFile(fx), qPrintable(fx.lastError()));
    fx.host.scene.selected = 0;

    fx.clearCalls();
    fx.host.LoadFile(ZD::FT_Project);

    QCOMPARE(fx.calls(), (QStringList{"GetSelectedObject()", "GetDialogMode()", "GetSelectedObject()"}));
    QVERIFY(fx.section()->isHidden());
    // The names stay as the first load left them: the edit mode lists them by category.
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    QCOMPARE(fx.listRows("qtGeneralListWidget"), (QStringList{"Arm|green|", "UpperArm||"}));
    QVERIFY2(fx.chooseCategory("Leg"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList{"Leg||"});
}

void TestEditMode::typicalRoad_data()
{
    QTest::addColumn<sim::ModeAnnouncement>("announcement");

    QTest::newRow("host announces at once") << sim::ModeAnnouncement::Immediate;
    QTest::newRow("host announces later") << sim::ModeAnnouncement::Queued;
}

// A file is loaded, the button enters the edit mode, the user picks elements, clicks a group and assigns
// it, and a new selection ends the edit mode.
void TestEditMode::typicalRoad()
{
    QFETCH(sim::ModeAnnouncement, announcement);

    tq::ModuleFixture fx;
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    sim::Scene& scene = fx.host.scene;
    scene.AddAvatar(kAvatar, {"Arm", "Leg", "Neck"});
    scene.AddObject(kOther, sim::ObjectKind::Prop);
    scene.objectList = {kAvatar};
    scene.currentAvatar = kAvatar;
    scene.selected = kAvatar;
    fx.host.SetModeAnnouncement(announcement);

    fx.host.LoadFile(ZD::FT_Avatar);
    QVERIFY(!fx.section()->isHidden());
    // The avatar's names are the default names: with no category chosen yet, a refill lists them all.
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), (QStringList{"Arm|green|", "Leg|green|", "Neck|green|"}));

    QVERIFY2(fx.clickButton("qtAutoHideMeshPushButton"), qPrintable(fx.lastError()));
    fx.processEvents();
    QCOMPARE(scene.dialogMode, ZD::DM_HideMeshEdit);
    QVERIFY(!Area(fx)->isHidden());
    QCOMPARE(fx.state()->Avatar(), kAvatar);
    QVERIFY(scene.hideMeshEditing);
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList{"Arm|green|"});

    scene.pick = {{kAvatar, {1, 2, 3}}};
    QVERIFY2(fx.clickListItem("qtGeneralListWidget", "Arm"), qPrintable(fx.lastError()));
    QCOMPARE(scene.ShownGroup(kAvatar), QStringLiteral("Arm"));
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=0 New=0 Delete=0"));

    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtAsignGroupPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls().value(0), QStringLiteral("SetHideGroup(\"Arm\", true, true)"));
    QVERIFY(scene.GroupElements(kAvatar, QStringLiteral("Arm")));
    QCOMPARE(*scene.GroupElements(kAvatar, QStringLiteral("Arm")), (ZD::ElementIndexSet{1, 2, 3}));
    QCOMPARE(fx.currentText("qtGeneralListWidget"), QStringLiteral("Arm"));

    fx.host.SelectObject(kOther);
    fx.processEvents();
    QCOMPARE(scene.dialogMode, ZD::DM_None);
    QVERIFY(Area(fx)->isHidden());
    QCOMPARE(fx.state()->Avatar(), ZD::ObjectHandle(0));
    QVERIFY(!scene.hideMeshEditing);
    QCOMPARE(scene.lastEndHideMeshEditObject, kOther);
    QCOMPARE(scene.ShownGroup(kOther), QStringLiteral(""));
    QVERIFY(!fx.section()->isHidden());
    QVERIFY(fx.section()->isEnabled());
}

QTEST_MAIN(TestEditMode)
#include "tst_editmode.moc"
