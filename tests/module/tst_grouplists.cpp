// The two group lists and the category combo box as the user meets them: what each list shows in default and
// custom mode, the category filter, which row is current after a refill, and the host calls of a refill.

#include "section/CAutoHideMeshSection.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelProbes.h"
#include "tests/support/WarningGuard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

// Drives the module's widgets against a simulated host and compares list rows, the current row,
// button states and the recorded host calls with exact expectations. The usual path is Enter,
// which prepares the scene and starts the edit mode, then one or more user actions through the
// fixture, then the comparison. Rows are read as text, colour and editability joined by bars, so
// "Arm|green|" is a green row that cannot be edited. Each test run builds its own ModuleFixture,
// so nothing carries over between tests or data rows. The expected call lists are exact in order
// and number, so an added or moved host call in a refill fails here.
Q_DECLARE_METATYPE(QListWidgetItem*)

namespace {

constexpr ZD::ObjectHandle kAvatar = 7;
constexpr ZD::ObjectHandle kOther = 8;  // a cloth, the object selected while editing
constexpr ZD::ObjectHandle kFile = 9;   // the object whose groups become the default names on a file load
constexpr ZD::ObjectHandle kFirst = 20; // first handle of the object list

// Object names by which the fixture finds the two list widgets. Tab 0 shows the General list and
// tab 1 the Semi list; the tests that take a tab number rely on that pairing.
const char* const kGeneral = "qtGeneralListWidget";
const char* const kSemi = "qtSemiListWidget";

// The order counts, because the combo box contents are compared with this list item by item. Arm
// comes first and is also the category in force until the user chooses another one.
const QStringList kCategories{"Arm", "Ear", "Head", "Foot", "Hand", "Leg", "Neck", "Torso"};

// Loads the module, lets a file load make defaults the default group names (none without loadFile), and
// enters the hide-mesh edit mode with the avatar current and another object selected. The journal is
// cleared afterwards.
bool Enter(tq::ModuleFixture& fx, const QStringList& defaults, const QStringList& avatarGroups, bool loadFile = true)
{
    // A false return leaves the reason in the fixture's lastError. Callers therefore wrap Enter in
    // QVERIFY2 themselves: a check macro inside this helper could only leave the helper, not the
    // test.
    if (!fx.start())
        return false;
    sim::Scene& scene = fx.host.scene;
    scene.AddAvatar(kAvatar, avatarGroups);
    scene.currentAvatar = kAvatar;
    // The load takes its default names from the object that is selected at that moment, so kFile
    // has to be added and selected before LoadFile. The avatar's own groups are a separate list,
    // which lets a test give the two different contents.
    if (loadFile) {
        scene.AddAvatar(kFile, defaults);
        scene.selected = kFile;
        fx.host.LoadFile(ZD::FT_Avatar);
    }
    // Replaces kFile as the selection. From here on handle 8 is the object that the expected calls
    // name in ShowHideGroup(8, ..., true).
    scene.AddObject(kOther, sim::ObjectKind::Cloth);
    scene.selected = kOther;
    // The list holds the avatar too, yet the expected calls hide the group only on handle 20. A
    // ShowHideGroup call for handle 7 would therefore show up as a difference.
    scene.objectList = {kFirst, kAvatar};
    // Comes after the scene is complete, because entering fills the General list at once and
    // captures the current avatar, which custom mode goes on using later.
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    fx.clearCalls();
    return true;
}

QString Text(const ZD::WString& text)
{
    return ZD::ToQString(text);
}

// Returns the texts in display order, so a comparison with kCategories also catches missing,
// repeated or reordered entries.
QStringList ComboItems(QComboBox* combo)
{
    QStringList items;
    for (int index = 0; index < combo->count(); ++index)
        items << combo->itemText(index);
    return items;
}

// The calls of a refill's closing ApplyCurrentGroup when no row is current (two handles in the list).
const QStringList kApplyNoItem{"GetObjectList([], true)", "GetSelectedObject()", "ShowHideGroup(8, \"\", true)",
                               "ShowHideGroup(20, \"\", false)", "RefreshDisplay(0)"};

// The two calls that open a default-mode refill: which avatar is current, then that avatar's
// groups for the colouring. A custom-mode refill has no GetCurrentAvatar call, so its expectations
// are written out instead of using this helper.
QStringList DefaultRefill(ZD::ObjectHandle avatar = kAvatar)
{
    return QStringList{"GetCurrentAvatar(0)", QStringLiteral("GetHideGroupNames(%1, [])").arg(avatar)};
}

} // namespace

// QtTest finds the tests through the private slots. A slot named like a test with _data appended
// runs before that test and fills its table, and the test then runs once for each row, so the two
// names must stay in step.
class TestGroupLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tq::installWarningGuard(); }
    // QtTest calls cleanup after each data row and not just after each test function, so a failure
    // here points at the row that caused it.
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void listShows_data();
    void listShows();
    void categoryFilter_data();
    void categoryFilter();
    void duplicateRowsLastMatchIsCurrent_data();
    void duplicateRowsLastMatchIsCurrent();
    void semiItemGreenOnlyForExactSemiGroup_data();
    void semiItemGreenOnlyForExactSemiGroup();
    void emptyBeforeAnyFileLoad();
    void customGroups_data();
    void customGroups();
    void refillFollowsNamesOfTheSameLength_data();
    void refillFollowsNamesOfTheSameLength();
    void refillFollowsTheNextFile_data();
    void refillFollowsTheNextFile();
    void viewersOfTheListHearOfItsColours_data();
    void viewersOfTheListHearOfItsColours();
    void customModeDisablesCategoryAndTools();
    void categoryComboAfterEntering();
    void comboRefillKeepsChosenCategory();
    void neitherModeCheckedKeepsListButReselects();
    void defaultRefillCalls();
    void customRefillCallsUseCapturedAvatar();
    void otherTabKeepsWhatItShowed();
    void currentGroupKeptAcrossTabChanges();
    void refillIsQuiet_data();
    void refillIsQuiet();
    void wiring_data();
    void wiring();
    void emptyListSaysWhatToDo_data();
    void emptyListSaysWhatToDo();
};

void TestGroupLists::listShows_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("rows");

    // Default names and avatar groups are the same in every row.
    QTest::newRow("default General") << false << 0 << "" << QStringList{"Arm|green|", "Arm|green|", "UpperArm||"};
    // Shows how a default name becomes a Semi row: "Arm" and "UpperArm" have no "_Semi" and get it
    // appended, while "Arm_Semi_L" already has it and stays whole. Only "UpperArm_Semi" is green,
    // being the only one of the three that the avatar holds under that exact name.
    QTest::newRow("default Semi") << false << 1 << ""
                                  << QStringList{"Arm_Semi||", "Arm_Semi_L||", "UpperArm_Semi|green|"};
    // The default name is "Leg", the row is "Leg_Semi", and the avatar holds exactly that group,
    // so the row is green. The same category on the General tab looks for "Leg", which the avatar
    // lacks, and stays uncoloured.
    QTest::newRow("default Semi Leg") << false << 1 << "Leg" << QStringList{"Leg_Semi|green|"};
    QTest::newRow("default General Leg") << false << 0 << "Leg" << QStringList{"Leg||"};
    // Custom mode lists the avatar's groups that no default name accounts for. "Arm",
    // "UpperArm_Semi" and "Leg_Semi" drop out because their part before "_Semi" is a default name.
    // "Cap_semi" lands on the General tab, since the marker is matched with a capital S.
    QTest::newRow("custom General") << true << 0 << "" << QStringList{"Belt|green|editable", "Cap_semi|green|editable"};
    QTest::newRow("custom Semi") << true << 1 << "" << QStringList{"Belt_Semi|green|editable"};
}

void TestGroupLists::listShows()
{
    QFETCH(bool, custom);
    QFETCH(int, tab);
    QFETCH(QString, category);
    QFETCH(QStringList, rows);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "Arm_Semi_L", "UpperArm", "Leg"},
                   {"Arm", "UpperArm_Semi", "Belt", "Belt_Semi", "Cap_semi", "Leg_Semi"}),
             qPrintable(fx.lastError()));
    // The category comes before the mode because custom mode disables the combo box, and the tab
    // comes last so that the switch refills the list under the chosen mode and category.
    if (!category.isEmpty())
        QVERIFY2(fx.chooseCategory(category), qPrintable(fx.lastError()));
    if (custom)
        QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    if (tab != 0)
        QVERIFY2(fx.selectTab(tab), qPrintable(fx.lastError()));

    QCOMPARE(fx.listRows(tab == 0 ? kGeneral : kSemi), rows);

    // Plain items of the default type: default-mode rows keep the default flags, custom rows add only Editable.
    QListWidget* const list = fx.widget<QListWidget>(tab == 0 ? kGeneral : kSemi);
    QVERIFY(list);
    // A fresh QListWidgetItem supplies the base flags, so the expectation follows Qt's own
    // defaults instead of a list written out here.
    const Qt::ItemFlags expected = QListWidgetItem().flags() | (custom ? Qt::ItemIsEditable : Qt::NoItemFlags);
    for (int row = 0; row < list->count(); ++row) {
        QCOMPARE(list->item(row)->type(), int(QListWidgetItem::Type));
        QCOMPARE(list->item(row)->flags(), expected);
    }
}

void TestGroupLists::categoryFilter_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<QStringList>("generalRows");

    // "Earring_L" contains "Ear" and keeps its suffix, because only "_Semi" and what follows it is
    // cut for the General list. "Ear_Semi" becomes "Ear". Both "ear" and "Head" lack the
    // capitalised text and are left out.
    QTest::newRow("Ear keeps Earring_L, not ear")
        << "Ear" << QStringList{"Earring_L", "ear", "Ear_Semi", "Head"} << QStringList{"Earring_L||", "Ear||"};
    // The category may stand anywhere in the name, so "UpperArm" matches, but "Forearm" does not
    // because its "arm" is lower case. "Arm" and "Arm_Semi" both give "Arm", and the two equal
    // rows are both kept.
    QTest::newRow("Arm anywhere, case-sensitive")
        << "Arm" << QStringList{"Arm", "Arm_Semi", "UpperArm", "arm", "ARM", "Forearm"}
        << QStringList{"Arm||", "Arm||", "UpperArm||"};
    QTest::newRow("source order, no sorting")
        << "Leg" << QStringList{"Legs", "Leg_Semi_L", "Head", "BackLeg"} << QStringList{"Legs||", "Leg||", "BackLeg||"};
    QTest::newRow("nothing matches") << "Torso" << QStringList{"Arm", "Leg"} << QStringList{};
}

void TestGroupLists::categoryFilter()
{
    QFETCH(QString, category);
    QFETCH(QStringList, defaults);
    QFETCH(QStringList, generalRows);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, defaults, {}), qPrintable(fx.lastError()));
    // Arm is already in force after entering, so its row checks the filter as the edit mode first
    // applies it, with no choice made by the user.
    if (category != QLatin1String("Arm"))
        QVERIFY2(fx.chooseCategory(category), qPrintable(fx.lastError()));
    QCOMPARE(fx.widget<QComboBox>("qtSortComboBox")->currentText(), category);
    QCOMPARE(fx.listRows(kGeneral), generalRows);
}

void TestGroupLists::duplicateRowsLastMatchIsCurrent_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");

    // The default names are "Arm" and "Arm_Semi". The General list cuts the marker from the second
    // and the Semi list appends it to the first, so both lists end up with two rows of the same
    // text.
    QTest::newRow("General") << 0 << "Arm";
    QTest::newRow("Semi") << 1 << "Arm_Semi";
}

void TestGroupLists::duplicateRowsLastMatchIsCurrent()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    const char* const list = tab == 0 ? kGeneral : kSemi;

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "Arm_Semi"}, {}), qPrintable(fx.lastError()));
    if (tab != 0)
        QVERIFY2(fx.selectTab(tab), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(list), (QStringList{text + "||", text + "||"}));

    // The click stores only the group's name. Row 0 stays current for now, but nothing records
    // which of the two equal rows was meant.
    QVERIFY2(fx.clickListRow(list, 0), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow(list), 0);
    QCOMPARE(Text(fx.state()->CurrentGroupName()), text);

    // Clicking the mode that is already on still refills the list. The current row is then found
    // again by name, and as the last match wins it moves from row 0 to row 1.
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(list), (QStringList{text + "||", text + "||"}));
    QCOMPARE(fx.currentRow(list), 1);
}

void TestGroupLists::semiItemGreenOnlyForExactSemiGroup_data()
{
    QTest::addColumn<QStringList>("avatarGroups");
    QTest::addColumn<QString>("row");

    QTest::newRow("holds Neck_Semi") << QStringList{"Neck_Semi"} << "Neck_Semi|green|";
    // Holding the plain group does not colour its Semi row: the avatar must hold the row's full
    // text. The next rows show that neither another case nor a longer name such as "Neck_Semi_L"
    // counts as a match.
    QTest::newRow("holds Neck only") << QStringList{"Neck"} << "Neck_Semi||";
    QTest::newRow("holds neck_Semi") << QStringList{"neck_Semi"} << "Neck_Semi||";
    QTest::newRow("holds Neck_Semi_L") << QStringList{"Neck_Semi_L"} << "Neck_Semi||";
    QTest::newRow("holds nothing") << QStringList{} << "Neck_Semi||";
}

void TestGroupLists::semiItemGreenOnlyForExactSemiGroup()
{
    QFETCH(QStringList, avatarGroups);
    QFETCH(QString, row);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Neck"}, avatarGroups), qPrintable(fx.lastError()));
    QVERIFY2(fx.chooseCategory("Neck"), qPrintable(fx.lastError()));
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kSemi), QStringList{row});
}

void TestGroupLists::emptyBeforeAnyFileLoad()
{
    tq::ModuleFixture fx;
    // Passing false skips the file load, so there are no default names at all, although the avatar
    // holds groups that would match the Arm category.
    QVERIFY2(Enter(fx, {}, {"Arm", "Arm_Semi"}, false), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kGeneral), QStringList{});

    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    // The refill asks the host the same questions with nothing to list, and it still ends by
    // applying the current group, here the empty name.
    QCOMPARE(fx.calls(), DefaultRefill() + kApplyNoItem);
    QCOMPARE(fx.listRows(kGeneral), QStringList{});

    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kSemi), QStringList{});
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=0 Rename=0 New=0 Delete=0"));
    // No category finds a default name: the avatar's own groups never become default names.
    for (const QString& category : kCategories) {
        QVERIFY2(fx.chooseCategory(category), qPrintable(fx.lastError()));
        QCOMPARE(fx.listRows(kSemi), QStringList{});
    }
}

void TestGroupLists::customGroups_data()
{
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<QStringList>("avatarGroups");
    QTest::addColumn<QStringList>("generalRows");
    QTest::addColumn<QStringList>("semiRows");

    // "Arm_Semi" is left out together with "Arm", since its part before the marker is a default
    // name. "Belt_Semi_2" counts as a Semi group although the marker is not at its end.
    QTest::newRow("Belt beside default Arm")
        << QStringList{"Arm"} << QStringList{"Arm", "Arm_Semi", "Belt", "Belt_Semi_2"}
        << QStringList{"Belt|green|editable"} << QStringList{"Belt_Semi_2|green|editable"};
    QTest::newRow("Cap_semi has no marker")
        << QStringList{"Arm"} << QStringList{"Cap_semi", "Cap_Semi"} << QStringList{"Cap_semi|green|editable"}
        << QStringList{"Cap_Semi|green|editable"};
    // "UpperArm" is custom here because a default name must equal the part before the marker:
    // containing "Arm" is not enough. "Arm_Semi_L" reduces to "Arm" and is left out, which leaves
    // the Semi list empty. Both "Zip" entries stay, in the host's order.
    QTest::newRow("host order, duplicates kept")
        << QStringList{"Arm"} << QStringList{"Zip", "Belt", "Zip", "UpperArm", "Arm_Semi_L"}
        << QStringList{"Zip|green|editable", "Belt|green|editable", "Zip|green|editable", "UpperArm|green|editable"}
        << QStringList{};
    // The comparison with the default names is case-sensitive too, so "arm" and "arm_Semi" are
    // custom beside a default "Arm".
    QTest::newRow("other case is custom")
        << QStringList{"Arm"} << QStringList{"arm", "arm_Semi"} << QStringList{"arm|green|editable"}
        << QStringList{"arm_Semi|green|editable"};
}

void TestGroupLists::customGroups()
{
    QFETCH(QStringList, defaults);
    QFETCH(QStringList, avatarGroups);
    QFETCH(QStringList, generalRows);
    QFETCH(QStringList, semiRows);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, defaults, avatarGroups), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kGeneral), generalRows);
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kSemi), semiRows);
}

// Between two refills the host's names change to others of the same count and lengths (a rename elsewhere):
// the next refill shows the new names and colours, not those of the refill before.
void TestGroupLists::refillFollowsNamesOfTheSameLength_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("rowsBefore");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::newRow("custom: a group renamed") << true << "Belt" << "Bolt"
                                             << QStringList{"Belt|green|editable", "Cap|green|editable"}
                                             << QStringList{"Bolt|green|editable", "Cap|green|editable"};
    // Both names have eight letters and the avatar still holds two groups, so a refill that judged
    // change by count or length would leave "UpperArm" green.
    QTest::newRow("default: the avatar holds another default group")
        << false << "UpperArm" << "LowerArm" << QStringList{"UpperArm|green|", "LowerArm||"}
        << QStringList{"UpperArm||", "LowerArm|green|"};
    // "UpperARM" equals neither default name, so after the change no row is green. A comparison
    // that ignores case would keep the first row coloured.
    QTest::newRow("default: one letter's case")
        << false << "UpperArm" << "UpperARM" << QStringList{"UpperArm|green|", "LowerArm||"}
        << QStringList{"UpperArm||", "LowerArm||"};
}

void TestGroupLists::refillFollowsNamesOfTheSameLength()
{
    QFETCH(bool, custom);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, rowsBefore);
    QFETCH(QStringList, rowsAfter);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"UpperArm", "LowerArm"}, {before, "Cap"}), qPrintable(fx.lastError()));
    const char* const mode = custom ? "qtCustomHideGroupRadioButton" : "qtDefaultHideGroupRadioButton";
    QVERIFY2(fx.clickButton(mode), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kGeneral), rowsBefore);

    sim::SceneObject* const avatar = fx.host.scene.Find(kAvatar);
    QVERIFY(avatar);
    // Writes straight into the scene, so the module gets no notice of the change and has to read
    // the names again at the next refill. The front entry is the group that Enter created from
    // before.
    avatar->hideGroups.front().name = ZD::ToWString(after);
    QVERIFY2(fx.clickButton(mode), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kGeneral), rowsAfter);
}

void TestGroupLists::refillFollowsTheNextFile_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QStringList>("rowsBefore");
    QTest::addColumn<QStringList>("rowsAfter");
    // The avatar's groups stay the same; the next file's default names are ForeArm and LowerArm.
    QTest::newRow("default") << false << QStringList{"UpperArm|green|", "LowerArm||"}
                             << QStringList{"ForeArm|green|", "LowerArm||"};
    // The avatar holds "UpperArm" and "ForeArm". With the first file's defaults only "ForeArm" is
    // custom. The next file makes "ForeArm" a default name and drops "UpperArm", so the two trade
    // places.
    QTest::newRow("custom: a default group of the next file is no custom group")
        << true << QStringList{"ForeArm|green|editable"} << QStringList{"UpperArm|green|editable"};
}

void TestGroupLists::refillFollowsTheNextFile()
{
    QFETCH(bool, custom);
    QFETCH(QStringList, rowsBefore);
    QFETCH(QStringList, rowsAfter);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"UpperArm", "LowerArm"}, {"UpperArm", "ForeArm"}), qPrintable(fx.lastError()));
    const char* const mode = custom ? "qtCustomHideGroupRadioButton" : "qtDefaultHideGroupRadioButton";
    QVERIFY2(fx.clickButton(mode), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kGeneral), rowsBefore);

    constexpr ZD::ObjectHandle kNextFile = 42;
    sim::Scene& scene = fx.host.scene;
    scene.AddAvatar(kNextFile, {"ForeArm", "LowerArm"});
    // The load reads the selected object, so the selection is lent to the new file object and
    // given back afterwards. Without that, the second refill would run with another object
    // selected than the first.
    const ZD::ObjectHandle selected = scene.selected;
    scene.selected = kNextFile;
    fx.host.LoadFile(ZD::FT_Avatar);
    scene.selected = selected;
    QVERIFY2(fx.clickButton(mode), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kGeneral), rowsAfter);
}

namespace {

// What a viewer of the list's model knows of each row's colour: read when the row comes, read again when the
// model says the colour changed.
class ColourViewer {
public:
    // The connections capture this, so the viewer must stay at one address; its QObject member
    // already prevents copying. It must be created before the action under test, because it learns
    // of changes only through the model's signals.
    explicit ColourViewer(QAbstractItemModel* model) : m_model(model)
    {
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_context, [this] { m_green = ReadRows(); });
        // Each new row gets its entry at its own position, in ascending order, which moves the
        // later entries along as the model moved its rows. The colour is read at the moment of
        // insertion, so one set later has to arrive through dataChanged.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_context,
                         [this](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 m_green.insert(row, IsGreen(row));
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this](const QModelIndex&, int first, int last) { m_green.remove(first, last - first + 1); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& from, const QModelIndex& to, const QVector<int>& roles) {
                             // An empty role list means that any role may have changed, so only a
                             // non-empty list without the foreground role can be ignored.
                             if (!roles.isEmpty() && !roles.contains(Qt::ForegroundRole))
                                 return;
                             for (int row = from.row(); row <= to.row(); ++row)
                                 m_green[row] = IsGreen(row);
                         });
        m_green = ReadRows();
    }
    // What the signals have told the viewer so far, in contrast to ReadRows, which asks the model
    // afresh. The two differ as soon as a colour changes without a signal.
    QVector<bool> Known() const { return m_green; }
    QVector<bool> ReadRows() const
    {
        QVector<bool> green;
        for (int row = 0; row < m_model->rowCount(); ++row)
            green.append(IsGreen(row));
        return green;
    }

private:
    // Tests only whether the row has a foreground of its own, not which colour it is. An item
    // whose foreground was never set returns an invalid value for this role.
    bool IsGreen(int row) const { return m_model->index(row, 0).data(Qt::ForegroundRole).isValid(); }

    QAbstractItemModel* m_model;
    // One entry per model row, in row order. The handlers index it by the model's row numbers, so
    // a missed insertion or removal would put every later row out of step.
    QVector<bool> m_green;
    // Its connections go with it.
    QObject m_context;
};

} // namespace

void TestGroupLists::viewersOfTheListHearOfItsColours_data()
{
    QTest::addColumn<bool>("custom");
    QTest::newRow("default") << false;
    QTest::newRow("custom") << true;
}

// A view, a proxy or an assistive client of the model knows each row's colour as the list shows it.
void TestGroupLists::viewersOfTheListHearOfItsColours()
{
    QFETCH(bool, custom);
    tq::ModuleFixture fx;
    // In default mode the rows are UpperArm, LowerArm, ForeArm and Arm, of which the middle two
    // are green, so a viewer that takes all rows for the same colour fails. Custom mode lists Belt
    // and Cap, both green.
    QVERIFY2(Enter(fx, {"UpperArm", "LowerArm", "ForeArm", "Arm_Semi"}, {"LowerArm", "Belt", "Cap", "ForeArm"}),
             qPrintable(fx.lastError()));
    QListWidget* const list = fx.widget<QListWidget>(kGeneral);
    QVERIFY(list);
    // Listens to the model and not to the list widget: the two are separate objects, and blocking
    // the widget's signals during a refill does not block the model's.
    ColourViewer viewer(list->model());
    QVERIFY2(fx.clickButton(custom ? "qtCustomHideGroupRadioButton" : "qtDefaultHideGroupRadioButton"),
             qPrintable(fx.lastError()));
    QVERIFY(list->count() > 1);
    // Guards the comparison that follows: with no green row, a viewer that heard nothing about
    // colours could agree with the model by accident.
    QVERIFY(viewer.ReadRows().contains(true));
    QCOMPARE(viewer.Known(), viewer.ReadRows());
}

void TestGroupLists::customModeDisablesCategoryAndTools()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm"}, {"Belt"}), qPrintable(fx.lastError()));
    auto* const combo = fx.widget<QComboBox>("qtSortComboBox");
    auto* const tools = fx.widget<QGroupBox>("qtSelectToolGroupBox");
    QVERIFY(combo && tools);
    QVERIFY(combo->isEnabled());
    QVERIFY(tools->isEnabled());

    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QVERIFY(!combo->isEnabled());
    QVERIFY(!tools->isEnabled());
    // Any later refill in custom mode keeps them off.
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QVERIFY(!combo->isEnabled());
    QVERIFY(!tools->isEnabled());

    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QVERIFY(combo->isEnabled());
    QVERIFY(tools->isEnabled());
}

void TestGroupLists::categoryComboAfterEntering()
{
    tq::ModuleFixture fx;
    // Sets the scene up without Enter, so that the edit mode starts from the button the user
    // presses and not from an announcement by the host. No file is loaded, so the category refills
    // find no default names and no row becomes current.
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    fx.host.scene.AddAvatar(kAvatar, {"Arm"});
    fx.host.scene.currentAvatar = kAvatar;
    fx.host.scene.selected = kAvatar;
    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtAutoHideMeshPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.host.scene.dialogMode, ZD::DM_HideMeshEdit);

    auto* const combo = fx.widget<QComboBox>("qtSortComboBox");
    QVERIFY(combo);
    QCOMPARE(ComboItems(combo), kCategories);
    QCOMPARE(combo->currentText(), QStringLiteral("Arm"));
    // A refill of the combo box is not the user's choice: entering refills the list once, and once per combo
    // refill (twice, the section being enabled); a choice would refill it again.
    QCOMPARE(fx.calls().count(QStringLiteral("GetHideGroupNames(7, [])")), 3);
    QCOMPARE(tq::RestoredCategory(fx), QStringLiteral("Arm"));
}

void TestGroupLists::comboRefillKeepsChosenCategory()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "Leg", "Leg_Semi_L", "Head"}, {"Leg"}), qPrintable(fx.lastError()));
    QVERIFY2(fx.chooseCategory("Leg"), qPrintable(fx.lastError()));

    // Leaving and entering again refills the combo box twice (the section is enabled).
    fx.host.AnnounceDialogMode(ZD::DM_None);
    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);

    auto* const combo = fx.widget<QComboBox>("qtSortComboBox");
    QCOMPARE(ComboItems(combo), kCategories);
    QCOMPARE(combo->currentText(), QStringLiteral("Leg"));
    QCOMPARE(fx.listRows(kGeneral), (QStringList{"Leg|green|", "Leg|green|"}));
    // One refill on entering and one per combo refill: a category change from a refill would add more.
    QCOMPARE(fx.calls().count(QStringLiteral("GetHideGroupNames(7, [])")), 3);
    // The refills kept the choice for the next time.
    QCOMPARE(tq::RestoredCategory(fx), QStringLiteral("Leg"));
}

void TestGroupLists::neitherModeCheckedKeepsListButReselects()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "UpperArm", "Arm_Semi"}, {"Arm"}), qPrintable(fx.lastError()));
    const QStringList rows{"Arm|green|", "UpperArm||", "Arm|green|"};
    QCOMPARE(fx.listRows(kGeneral), rows);
    QVERIFY2(fx.clickListRow(kGeneral, 0), qPrintable(fx.lastError()));

    auto* const defaultButton = fx.widget<QRadioButton>("qtDefaultHideGroupRadioButton");
    auto* const customButton = fx.widget<QRadioButton>("qtCustomHideGroupRadioButton");
    QVERIFY(defaultButton && customButton);
    // Qt does not let the checked button of an exclusive set be unchecked from code, so
    // exclusivity has to go first. Otherwise one mode would stay on and the state under test could
    // not be reached.
    defaultButton->setAutoExclusive(false);
    customButton->setAutoExclusive(false);
    defaultButton->setChecked(false);
    customButton->setChecked(false);
    // What a refill would show now differs from the list.
    fx.host.scene.AddAvatar(kAvatar, {"UpperArm"});
    // Moves the current row away from the clicked group without a click. The group name stays
    // "Arm", so landing on row 2, the last "Arm", shows that the row was looked up again by name.
    fx.widget<QListWidget>(kGeneral)->setCurrentRow(1);
    fx.clearCalls();

    // Sends the signal directly, because a real click would check the button again and turn
    // default mode on.
    emit defaultButton->clicked(false);

    QCOMPARE(fx.listRows(kGeneral), rows);
    QCOMPARE(fx.currentRow(kGeneral), 2);
    // The GetCurrentAvatar and GetHideGroupNames pair belongs to applying the current group and
    // comes after GetSelectedObject. The pair that would open the list with a refill is absent.
    QCOMPARE(fx.calls(), (QStringList{"GetObjectList([], true)", "GetSelectedObject()", "GetCurrentAvatar(0)",
                                      "GetHideGroupNames(7, [])", "ShowHideGroup(8, \"Arm\", true)",
                                      "ShowHideGroup(20, \"Arm\", false)", "RefreshDisplay(0)"}));
    QVERIFY(!fx.widget<QComboBox>("qtSortComboBox")->isEnabled());
    QVERIFY(!fx.widget<QGroupBox>("qtSelectToolGroupBox")->isEnabled());
}

void TestGroupLists::defaultRefillCalls()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "UpperArm"}, {"Arm"}), qPrintable(fx.lastError()));

    // No current group: the refill's own calls, then the no-current-item display.
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls(), DefaultRefill() + kApplyNoItem);

    // With a current group the colouring follows the host's current avatar, not the captured one.
    QVERIFY2(fx.clickListRow(kGeneral, 1), qPrintable(fx.lastError()));
    // Avatar 5 holds "UpperArm" where avatar 7 holds "Arm", so the green row moves from row 0 to
    // row 1 if the colouring asks the host for the current avatar.
    fx.host.scene.AddAvatar(5, {"UpperArm"});
    fx.host.SetCurrentAvatar(5);
    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    // The avatar and its groups are asked for twice: once by the refill for the colours, and once
    // more while the current group is applied. With no current row the second pair does not occur.
    QCOMPARE(fx.calls(),
             (DefaultRefill(5) + QStringList{"GetObjectList([], true)", "GetSelectedObject()", "GetCurrentAvatar(0)",
                                             "GetHideGroupNames(5, [])", "ShowHideGroup(8, \"UpperArm\", true)",
                                             "ShowHideGroup(20, \"UpperArm\", false)", "RefreshDisplay(0)"}));
    QCOMPARE(fx.listRows(kGeneral), (QStringList{"Arm||", "UpperArm|green|"}));
    QCOMPARE(fx.currentRow(kGeneral), 1);
}

void TestGroupLists::customRefillCallsUseCapturedAvatar()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm"}, {"Arm", "Belt", "Zip"}), qPrintable(fx.lastError()));
    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    // "Arm" is a default name, so the custom rows are Belt and Zip, which makes row 1, clicked
    // next, the group "Zip".
    QCOMPARE(fx.calls(), QStringList{"GetHideGroupNames(7, [])"} + kApplyNoItem);

    QVERIFY2(fx.clickListRow(kGeneral, 1), qPrintable(fx.lastError()));
    // The host's current avatar changes without a new edit mode: the custom list stays with the captured one.
    fx.host.scene.AddAvatar(5, {"Other"});
    fx.host.SetCurrentAvatar(5);
    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    // The refill still asks for avatar 7 although avatar 5 is now current, and applying a custom
    // group adds no avatar query. Had it followed the host, the list would show "Other".
    QCOMPARE(fx.calls(), (QStringList{"GetHideGroupNames(7, [])", "GetObjectList([], true)", "GetSelectedObject()",
                                      "ShowHideGroup(8, \"Zip\", true)", "ShowHideGroup(20, \"Zip\", false)",
                                      "RefreshDisplay(0)"}));
    QCOMPARE(fx.listRows(kGeneral), (QStringList{"Belt|green|editable", "Zip|green|editable"}));
    QCOMPARE(fx.currentRow(kGeneral), 1);
}

void TestGroupLists::otherTabKeepsWhatItShowed()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm"}, {"Arm", "Belt", "Belt_Semi"}), qPrintable(fx.lastError()));
    const QStringList defaultGeneral{"Arm|green|"};
    const QStringList customGeneral{"Belt|green|editable"};
    QCOMPARE(fx.listRows(kGeneral), defaultGeneral);
    // The Semi list is empty because entering fills only the list of the tab in view, not because
    // it has nothing to show: "Arm_Semi" appears once that tab is refilled.
    QCOMPARE(fx.listRows(kSemi), QStringList{});

    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kGeneral), customGeneral);
    QCOMPARE(fx.listRows(kSemi), QStringList{});

    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kSemi), QStringList{"Belt_Semi|green|editable"});
    QCOMPARE(fx.listRows(kGeneral), customGeneral);

    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kSemi), QStringList{"Arm_Semi||"});
    // The mode change refilled the Semi list only. The hidden General list goes on showing custom
    // rows in default mode until its tab is selected again.
    QCOMPARE(fx.listRows(kGeneral), customGeneral);

    QVERIFY2(fx.selectTab(0), qPrintable(fx.lastError()));
    QCOMPARE(fx.listRows(kGeneral), defaultGeneral);
    QCOMPARE(fx.listRows(kSemi), QStringList{"Arm_Semi||"});
}

void TestGroupLists::currentGroupKeptAcrossTabChanges()
{
    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "UpperArm", "Arm_L"}, {}), qPrintable(fx.lastError()));
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    // "Arm_L" has no marker and so becomes "Arm_L_Semi", with the marker after the side suffix,
    // whereas a default name "Arm_Semi_L" would be kept as it is.
    QCOMPARE(fx.listRows(kSemi), (QStringList{"Arm_Semi||", "UpperArm_Semi||", "Arm_L_Semi||"}));
    QVERIFY2(fx.clickListRow(kSemi, 1), qPrintable(fx.lastError()));
    QCOMPARE(Text(fx.state()->CurrentGroupName()), QStringLiteral("UpperArm_Semi"));

    QVERIFY2(fx.selectTab(0), qPrintable(fx.lastError()));
    // The General list has a row "UpperArm", but the current group is "UpperArm_Semi" and the rows
    // are matched by their full text, so no row is current. The name itself is kept, and that is
    // what brings the row back on the other tab.
    QCOMPARE(fx.currentRow(kGeneral), -1);
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=0 Rename=0 New=0 Delete=0"));
    QCOMPARE(Text(fx.state()->CurrentGroupName()), QStringLiteral("UpperArm_Semi"));

    fx.clearCalls();
    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentRow(kSemi), 1);
    QCOMPARE(fx.currentText(kSemi), QStringLiteral("UpperArm_Semi"));
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=0 New=0 Delete=0"));
    // The selected object is shown the group without its marker, "UpperArm", while the other
    // object in the list has the full "UpperArm_Semi" hidden.
    QCOMPARE(fx.calls(),
             (DefaultRefill() + QStringList{"GetObjectList([], true)", "GetSelectedObject()", "GetCurrentAvatar(0)",
                                            "GetHideGroupNames(7, [])", "ShowHideGroup(8, \"UpperArm\", true)",
                                            "ShowHideGroup(20, \"UpperArm_Semi\", false)", "RefreshDisplay(0)"}));
}

void TestGroupLists::refillIsQuiet_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("currentRow");

    // The clicked group is listed again: only its row's return is heard.
    QTest::newRow("default mode, group listed again")
        << "default" << 0 << "UpperArm" << QStringList{"Arm|green|", "UpperArm||"} << 1;
    // The clicked group is gone from the refilled list: nothing is heard at all.
    QTest::newRow("category, group gone") << "category Leg" << 0 << "UpperArm" << QStringList{"Leg||"} << -1;
    // The test clicks this row on tab 1 and goes back to tab 0 before it starts to listen, so only
    // the refill caused by the second switch to tab 1 is recorded.
    QTest::newRow("tab, group listed again")
        << "tab 1" << 1 << "UpperArm_Semi" << QStringList{"Arm_Semi||", "UpperArm_Semi||"} << 1;
    QTest::newRow("custom mode, group gone") << "custom" << 0 << "UpperArm" << QStringList{"Belt|green|editable"} << -1;
}

// A refill outside New (which keeps the list quiet on its own): the list that is cleared and filled again says
// nothing while it is refilled; only the row that the current group makes current afterwards is announced.
void TestGroupLists::refillIsQuiet()
{
    QFETCH(QString, action);
    QFETCH(int, tab);
    QFETCH(QString, clicked);
    QFETCH(QStringList, rows);
    QFETCH(int, currentRow);
    const char* const name = tab == 0 ? kGeneral : kSemi;

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "UpperArm", "Leg"}, {"Arm", "Belt"}), qPrintable(fx.lastError()));
    // The refilled list has a current row of its own beforehand, which a refill clears.
    if (tab != 0) {
        QVERIFY2(fx.selectTab(tab), qPrintable(fx.lastError()));
        QVERIFY2(fx.clickListItem(name, clicked), qPrintable(fx.lastError()));
        QVERIFY2(fx.selectTab(0), qPrintable(fx.lastError()));
    } else {
        QVERIFY2(fx.clickListItem(name, clicked), qPrintable(fx.lastError()));
    }
    QListWidget* const list = fx.widget<QListWidget>(name);
    QVERIFY(list);
    // Without a current row beforehand, clearing the list would have nothing to announce and the
    // test would pass without proving anything.
    QVERIFY(list->currentRow() >= 0);
    QVERIFY(!list->signalsBlocked());
    // The spies store the signals' arguments as variants, so the item pointer type has to be known
    // to Qt's type system by its name. The declaration at the top of the file makes this
    // registration possible.
    qRegisterMetaType<QListWidgetItem*>();
    QSignalSpy rowSpy(list, &QListWidget::currentRowChanged);
    QSignalSpy itemSpy(list, &QListWidget::currentItemChanged);
    QSignalSpy selectionSpy(list, &QListWidget::itemSelectionChanged);
    QSignalSpy changedSpy(list, &QListWidget::itemChanged);

    if (action == QLatin1String("default"))
        QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    else if (action == QLatin1String("category Leg"))
        QVERIFY2(fx.chooseCategory("Leg"), qPrintable(fx.lastError()));
    else if (action == QLatin1String("tab 1"))
        QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    else if (action == QLatin1String("custom"))
        QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    else
        QFAIL("unknown action");

    QCOMPARE(fx.listRows(name), rows);
    QCOMPARE(fx.currentRow(name), currentRow);
    // Collects the row numbers and not just a count, so an announcement of -1 from the clearing is
    // told apart from the one expected row.
    QList<int> announcedRows;
    for (const QList<QVariant>& arguments : rowSpy)
        announcedRows << arguments.at(0).toInt();
    QCOMPARE(announcedRows, currentRow >= 0 ? QList<int>{currentRow} : QList<int>{});
    QCOMPARE(itemSpy.count(), currentRow >= 0 ? 1 : 0);
    // Rows are given their text, colour and flags without a word from the list. An item changed
    // after it was added, with signals on, would be counted here.
    QCOMPARE(changedSpy.count(), 0);
    // The selection may change once along with the returning row, but whether it does is left
    // open. Clearing and selecting must not be heard separately.
    QVERIFY(selectionSpy.count() <= 1);
    // Checks that the list can speak again after the refill; signals left blocked would silence
    // the user's next click.
    QVERIFY(!list->signalsBlocked());
}

// Each widget signal that refills the current list, reached the way the user reaches it.
void TestGroupLists::wiring_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("rows");

    // No group is current in these rows, so each expected list is the mode's opening queries
    // followed by kApplyNoItem. One more refill from the same action would make the list longer
    // and fail.
    QTest::newRow("4 category") << "category Leg" << DefaultRefill() + kApplyNoItem << 0 << "Leg"
                                << QStringList{"Leg||"};
    // The avatar holds "Arm_Semi" and not "Arm", so the same default name is green on the Semi tab
    // and uncoloured in the General row of the default mode.
    QTest::newRow("5 tab") << "tab 1" << DefaultRefill() + kApplyNoItem << 1 << "" << QStringList{"Arm_Semi|green|"};
    QTest::newRow("15 default mode") << "default" << DefaultRefill() + kApplyNoItem << 0 << "" << QStringList{"Arm||"};
    QTest::newRow("16 custom mode") << "custom" << QStringList{"GetHideGroupNames(7, [])"} + kApplyNoItem << 0 << ""
                                    << QStringList{"Belt|green|editable"};
}

void TestGroupLists::wiring()
{
    QFETCH(QString, action);
    QFETCH(QStringList, calls);
    QFETCH(int, tab);
    QFETCH(QString, category);
    QFETCH(QStringList, rows);

    tq::ModuleFixture fx;
    QVERIFY2(Enter(fx, {"Arm", "Leg"}, {"Arm_Semi", "Belt"}), qPrintable(fx.lastError()));
    // The list shows something else than the refill will, so the refill is seen in the rows too.
    fx.widget<QListWidget>(kGeneral)->clear();

    if (action == QLatin1String("category Leg"))
        QVERIFY2(fx.chooseCategory("Leg"), qPrintable(fx.lastError()));
    else if (action == QLatin1String("tab 1"))
        QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    else if (action == QLatin1String("default"))
        QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    else if (action == QLatin1String("custom"))
        QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    else
        QFAIL("unknown action");

    QCOMPARE(fx.calls(), calls);
    // The module's own record of tab and list must agree with the widget that was refilled; after
    // a tab change both have to point at the Semi list.
    QCOMPARE(fx.state()->CurrentTab(), tab);
    QCOMPARE(fx.state()->CurrentList(), fx.widget<QListWidget>(tab == 0 ? kGeneral : kSemi));
    QCOMPARE(fx.listRows(tab == 0 ? kGeneral : kSemi), rows);
    // Only the user's choice of a category is kept for the combo box's next refill.
    QCOMPARE(tq::RestoredCategory(fx), category.isEmpty() ? QStringLiteral("Arm") : category);
}

void TestGroupLists::emptyListSaysWhatToDo_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("placeholder"); // painted in the General list's viewport; empty: none

    QTest::newRow("before the edit mode") << "start" << "Press Auto Hide Mesh to edit the hide groups";
    QTest::newRow("edit mode, custom, no groups") << "custom" << "No groups: New creates one";
    QTest::newRow("edit mode, no file loaded") << "no file" << "No default groups in this file";
    // The file's default names are "Arm" and "Leg", so the list is empty only because of the
    // category, and the text differs from the one for having no default names at all.
    QTest::newRow("edit mode, a category without groups") << "Foot" << "No default groups of this category";
    QTest::newRow("edit mode, rows listed") << "rows" << "";
    QTest::newRow("edit mode left, rows kept") << "left" << "";
    QTest::newRow("edit mode left, empty list") << "left empty" << "Press Auto Hide Mesh to edit the hide groups";
}

// An empty list says what to do next, painted into its viewport: the list holds no item for it, and whether
// it shows changes no enabled state and no host call.
void TestGroupLists::emptyListSaysWhatToDo()
{
    QFETCH(QString, state);
    QFETCH(QString, placeholder);

    tq::ModuleFixture fx;
    if (state == "start") {
        QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    } else {
        // The custom list is empty only if the avatar holds nothing but default groups, so these
        // two states get "Arm" alone. With "Belt" added, custom mode would have a row to show.
        const QStringList groups = state == "custom" || state == "left empty" ? QStringList{"Arm"}
                                                                              : QStringList{"Arm", "Belt"};
        QVERIFY2(Enter(fx, {"Arm", "Leg"}, groups, state != "no file"), qPrintable(fx.lastError()));
    }
    if (state == "custom" || state == "left empty")
        QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    if (state == "Foot")
        QVERIFY2(fx.chooseCategory(QStringLiteral("Foot")), qPrintable(fx.lastError()));
    // Covers "left" and "left empty". Leaving keeps the rows that are there, and an empty list
    // goes back to the text shown before the edit mode was first entered.
    if (state.startsWith("left"))
        fx.host.AnnounceDialogMode(ZD::DM_None);
    fx.processEvents();

    QListWidget* list = fx.widget<QListWidget>(kGeneral);
    QVERIFY(list);
    QCOMPARE(list->count() == 0, !placeholder.isEmpty());
    // The property is compared only where a text is expected. For a list with rows, the pictures
    // below decide, because what counts is that nothing is painted over the rows.
    const QString said = list->property("placeholderText").toString();
    if (!placeholder.isEmpty())
        QCOMPARE(said, placeholder);

    // What the viewport shows with the text and without it: different exactly when the list is empty.
    const QString buttons = fx.buttonStates();
    fx.clearCalls();
    // The two pictures are taken from the same list with only the text changed between them, so
    // any difference comes from the text and no stored reference image is needed.
    const QImage shown = list->viewport()->grab().toImage();
    list->setProperty("placeholderText", QString());
    const QImage bare = list->viewport()->grab().toImage();
    // Puts the text back before the calls and buttons are compared, so those checks see the list
    // as the module left it.
    list->setProperty("placeholderText", said);
    QCOMPARE(shown != bare, !placeholder.isEmpty());
    QCOMPARE(fx.calls(), QStringList());
    QCOMPARE(fx.buttonStates(), buttons);
}

// With the widgets module included, this macro creates a QApplication, which the widgets need. The
// class with Q_OBJECT is defined in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestGroupLists)
#include "tst_grouplists.moc"
