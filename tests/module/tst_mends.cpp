// Two everyday actions that must not lose data, and what the panel says about names: a rename onto the name of
// another existing group (which would merge the two groups in the host), loading files one after another
// (which would pile the default names up), and the note at a refused or rewritten name.

#include "section/CAutoHideMeshSection.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace {

const QStringList kDefaults = {"Arm", "UpperArm", "Leg"};
const QStringList kAvatarGroups = {"Arm", "Arm_Semi", "Belt", "Belt_Semi", "Cap"};

const QStringList kReadNames = {"GetCurrentAvatar(0)", "GetHideGroupNames(7, [])"};

} // namespace

class TestMends : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void renameNeverMergesTwoGroups_data();
    void renameNeverMergesTwoGroups();
    void loadedFileReplacesTheDefaultNames_data();
    void loadedFileReplacesTheDefaultNames();
    void refusedOrRewrittenNameSaysWhy_data();
    void refusedOrRewrittenNameSaysWhy();
};

void TestMends::initTestCase()
{
    tq::installWarningGuard();
}

void TestMends::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestMends::renameNeverMergesTwoGroups_data()
{
    QTest::addColumn<QString>("opener"); // rename, f2, double-click: on the row; new: New's editor
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamed"); // empty: refused
    QTest::addColumn<bool>("left");       // the edit mode left before the editor opens; the rows stay

    struct Row {
        const char* name;
        const char* opener;
        int tab;
        const char* row;
        const char* typed;
        const char* renamed;
    };
    const Row rows[] = {
        {"Rename onto Cap", "rename", 0, "Belt", "Cap", ""},
        {"Rename onto a default group the avatar holds", "rename", 0, "Belt", "Arm", ""},
        {"Rename onto a name the cleaning gives", "rename", 0, "Belt", "C_ap_Semi_x", ""},
        {"Semi: onto Arm_Semi", "rename", 1, "Belt_Semi", "Arm", ""},
        {"F2 onto Cap", "f2", 0, "Belt", "Cap", ""},
        {"double-click onto Belt", "double-click", 0, "Cap", "Belt", ""},
        {"New's editor onto Cap", "new", 0, "", "Cap", ""},
        // Not another group: the same name, another letter case, or a name nobody holds.
        {"unchanged", "rename", 0, "Belt", "Belt", "Belt"},
        {"unchanged after cleaning", "rename", 0, "Belt", "Be_lt", "Belt"},
        {"cap beside Cap", "rename", 0, "Belt", "cap", "cap"},
        {"Semi: onto Cap_Semi, which nobody holds", "rename", 1, "Belt_Semi", "Cap", "Cap_Semi"},
        {"New's editor onto a free name", "new", 0, "", "Hood", "Hood"},
    };
    // Outside the edit mode the section keeps no avatar of its own; the names to compare with are still the
    // current avatar's. New refills the list, which outside the edit mode shows no custom group to name.
    for (const bool left : {false, true}) {
        for (const Row& row : rows) {
            const bool opensNew = QLatin1String(row.opener) == QLatin1String("new");
            if (left && opensNew)
                continue;
            const QByteArray name = QByteArray(row.name) + (left ? ", after leaving the edit mode" : "");
            QTest::newRow(name.constData())
                << QString::fromLatin1(row.opener) << row.tab << QString::fromLatin1(row.row)
                << QString::fromLatin1(row.typed) << QString::fromLatin1(row.renamed) << left;
        }
    }
}

// An edit whose new name is another existing group of the avatar is refused after the avatar's names are read:
// the row shows the old name again, the current group stays, and the host hears nothing more, so both groups
// keep their elements.
void TestMends::renameNeverMergesTwoGroups()
{
    QFETCH(QString, opener);
    QFETCH(int, tab);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, renamed);
    QFETCH(bool, left);
    const char* listName = tab == 1 ? "qtSemiListWidget" : "qtGeneralListWidget";

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    sim::SceneObject* avatar = fx.host.scene.Find(tq::kPanelAvatar);
    ZD::ElementIndex element = 0;
    for (sim::HideGroup& group : avatar->hideGroups) {
        group.elements = {element, element + 1};
        element += 2;
    }
    if (tab == 1)
        QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QListWidget* list = fx.widget<QListWidget>(listName);
    QVERIFY(list);
    if (left) {
        const QStringList shown = fx.listRows(listName);
        QVERIFY2(fx.clickButton("qtAutoHideMeshPushButton"), qPrintable(fx.lastError()));
        QCOMPARE(fx.host.scene.dialogMode, ZD::DM_None);
        QCOMPARE(fx.listRows(listName), shown);
    }

    if (opener == QLatin1String("new")) {
        QVERIFY2(fx.clickButton("qtNewPushButton"), qPrintable(fx.lastError()));
        row = QStringLiteral("New custom group");
    } else if (opener == QLatin1String("double-click")) {
        QVERIFY(tq::DoubleClickRow(fx, listName, row));
    } else {
        QVERIFY2(fx.clickListItem(listName, row), qPrintable(fx.lastError()));
        if (opener == QLatin1String("f2"))
            QVERIFY(tq::PressKey(Qt::Key_F2));
        else
            QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
    }
    QVERIFY2(fx.openEditor(), "no editor opened");
    QCOMPARE(fx.openEditor()->text(), row);
    const QStringList rowsBefore = fx.listRows(listName);
    const QStringList namesBefore = fx.host.scene.GroupNames(tq::kPanelAvatar);
    const std::vector<sim::HideGroup> elementsBefore = avatar->hideGroups;
    fx.clearCalls();

    QVERIFY2(fx.typeInEditorAndCommit(typed), qPrintable(fx.lastError()));

    if (renamed.isEmpty()) {
        QCOMPARE(fx.calls(), kReadNames);
        QCOMPARE(fx.listRows(listName), rowsBefore);
        QCOMPARE(fx.currentText(listName), row);
        QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), row);
        QCOMPARE(fx.host.scene.GroupNames(tq::kPanelAvatar), namesBefore);
        QCOMPARE(avatar->hideGroups.size(), elementsBefore.size());
        for (std::size_t i = 0; i < elementsBefore.size(); ++i)
            QCOMPARE(avatar->hideGroups[i].elements, elementsBefore[i].elements);
        // The row can be named again, now with a free name.
        QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
        fx.clearCalls();
        QVERIFY2(fx.typeInEditorAndCommit(QStringLiteral("Strap")), qPrintable(fx.lastError()));
        const QString strap = tab == 1 ? QStringLiteral("Strap_Semi") : QStringLiteral("Strap");
        QCOMPARE(fx.calls(), tq::RenameCalls(row, strap));
        return;
    }
    QCOMPARE(fx.calls(), tq::RenameCalls(row, renamed));
    QCOMPARE(fx.currentText(listName), renamed);
    QCOMPARE(ZD::ToQString(fx.state()->CurrentGroupName()), renamed);
    QVERIFY(fx.host.scene.GroupNames(tq::kPanelAvatar).contains(renamed));
}

void TestMends::loadedFileReplacesTheDefaultNames_data()
{
    QTest::addColumn<QStringList>("loads"); // the file object's groups at each load, "-" for nothing selected
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<QStringList>("rows"); // the General list in default mode, category Arm

    QTest::newRow("one load") << QStringList{"Arm,UpperArm,Leg"} << QStringList{"Arm", "UpperArm", "Leg"}
                              << QStringList{"Arm|green|", "UpperArm||"};
    QTest::newRow("the same file twice") << QStringList{"Arm,UpperArm,Leg", "Arm,UpperArm,Leg"}
                                         << QStringList{"Arm", "UpperArm", "Leg"}
                                         << QStringList{"Arm|green|", "UpperArm||"};
    QTest::newRow("another file") << QStringList{"Arm,UpperArm,Leg", "ForeArm"} << QStringList{"ForeArm"}
                                  << QStringList{"ForeArm||"};
    QTest::newRow("a file without groups") << QStringList{"Arm,UpperArm", ""} << QStringList{} << QStringList{};
    QTest::newRow("a load with nothing selected keeps the names")
        << QStringList{"Arm,UpperArm", "-"} << QStringList{"Arm", "UpperArm"}
        << QStringList{"Arm|green|", "UpperArm||"};
}

// Each load hands the host an empty vector, so the lists show each default group once, and only those of the
// file loaded last.
void TestMends::loadedFileReplacesTheDefaultNames()
{
    QFETCH(QStringList, loads);
    QFETCH(QStringList, defaults);
    QFETCH(QStringList, rows);

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, {}, kAvatarGroups), qPrintable(fx.lastError()));
    sim::Scene& scene = fx.host.scene;
    for (const QString& load : loads) {
        scene.selected = load == QLatin1String("-") ? 0 : tq::kPanelFile;
        if (scene.selected) {
            scene.Find(tq::kPanelFile)->hideGroups.clear();
            for (const QString& name : load.split(QLatin1Char(','), Qt::SkipEmptyParts))
                scene.Find(tq::kPanelFile)->AddGroup(ZD::ToWString(name));
        }
        fx.clearCalls();
        fx.host.LoadFile(ZD::FT_Avatar);
        QStringList expected{"GetSelectedObject()", "GetDialogMode()", "GetSelectedObject()"};
        if (scene.selected)
            expected << QStringLiteral("GetHideGroupNames(5, [])");
        QCOMPARE(fx.calls(), expected);
    }
    QStringList names;
    for (const ZD::WString& name : fx.state()->DefaultGroupNames())
        names << ZD::ToQString(name);
    QCOMPARE(names, defaults);

    scene.selected = tq::kPanelFile;
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows("qtGeneralListWidget"), rows);
}

void TestMends::refusedOrRewrittenNameSaysWhy_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamed"); // empty: not renamed
    QTest::addColumn<QString>("hint");    // empty: none

    QTest::newRow("onto another group") << 0 << "Belt" << "Cap" << "" << "A group named Cap already exists";
    QTest::newRow("Semi: onto another group")
        << 1 << "Belt_Semi" << "Arm" << "" << "A group named Arm_Semi already exists";
    QTest::newRow("underscore") << 0 << "Belt" << "Left_Glove" << "LeftGlove"
                                << "Saved as LeftGlove: the underscore is not kept";
    QTest::newRow("marker on General") << 0 << "Belt" << "Collar_Semi" << "Collar"
                                       << "Saved as Collar: names with _Semi belong on the Semi tab";
    QTest::newRow("after the marker on Semi") << 1 << "Belt_Semi" << "Leg_Semi_L" << "Leg_Semi"
                                              << "Saved as Leg_Semi: nothing after _Semi is kept";
    QTest::newRow("both on General")
        << 0 << "Belt" << "Left_Glove_Semi" << "LeftGlove"
        << "Saved as LeftGlove: the underscore is not kept, and names with _Semi belong on the Semi tab";
    QTest::newRow("both on Semi") << 1 << "Belt_Semi" << "Left_Glove_Semi_2" << "LeftGlove_Semi"
                                  << "Saved as LeftGlove_Semi: the underscore is not kept, and nothing after _Semi "
                                     "is kept";
    QTest::newRow("cleaned to nothing") << 0 << "Belt" << "___" << ""
                                        << "Not renamed: a name needs more than underscores and _Semi";
    QTest::newRow("taken as typed") << 0 << "Belt" << "Hood" << "Hood" << "";
    QTest::newRow("Semi: the marker comes back") << 1 << "Belt_Semi" << "Hood" << "Hood_Semi" << "";
    QTest::newRow("Semi: typed with the marker") << 1 << "Belt_Semi" << "Hood_Semi" << "Hood_Semi" << "";
    QTest::newRow("emptied") << 0 << "Belt" << "" << "" << "";
}

// A refused or rewritten name says why, in a note at the row that takes no focus and asks the host nothing,
// and in the row's accessible description while it shows; a key in the list puts the note away.
void TestMends::refusedOrRewrittenNameSaysWhy()
{
    QFETCH(int, tab);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, renamed);
    QFETCH(QString, hint);
    const char* listName = tab == 1 ? "qtSemiListWidget" : "qtGeneralListWidget";

    tq::ModuleFixture fx;
    QVERIFY2(tq::EnterPanel(fx, kDefaults, kAvatarGroups, true), qPrintable(fx.lastError()));
    if (tab == 1)
        QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickListItem(listName, row), qPrintable(fx.lastError()));
    QVERIFY(tq::PressKey(Qt::Key_F2));
    QVERIFY2(fx.openEditor(), "no editor opened");
    fx.clearCalls();
    QVERIFY2(fx.typeInEditorAndCommit(typed), qPrintable(fx.lastError()));

    // The host calls are the commit's own.
    const QStringList calls = typed.isEmpty()        ? QStringList()
                              : renamed.isEmpty() && hint.startsWith("Not") ? QStringList()
                              : renamed.isEmpty()                        ? kReadNames
                                                                         : tq::RenameCalls(row, renamed);
    QCOMPARE(fx.calls(), calls);
    QCOMPARE(fx.currentText(listName), renamed.isEmpty() ? row : renamed);
    QCOMPARE(tq::FocusName(), QString::fromLatin1(listName));

    QLabel* note = fx.section()->findChild<QLabel*>(QStringLiteral("qtGroupHintLabel"));
    QCOMPARE(note && note->isVisible(), !hint.isEmpty());
    QListWidget* list = fx.widget<QListWidget>(listName);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(list->currentRow(), 0);
    QVERIFY(cell);
    if (hint.isEmpty())
        return;
    QCOMPARE(note->text(), hint);
    QCOMPARE(cell->text(QAccessible::Description), hint);
    QVERIFY(!note->isActiveWindow());

    QVERIFY(tq::PressKey(Qt::Key_Home));
    QVERIFY(!note->isVisible());
    QVERIFY(cell->text(QAccessible::Description) != hint);
}

QTEST_MAIN(TestMends)
#include "tst_mends.moc"
