// The panel's rules without widgets or host: which group mode rules the lists, the rows each list shows
// (text, green, editable), the custom groups among the avatar's, the enabled group buttons, the names shown
// in the viewport for the current group, and the row that a text makes current.

#include "rules/PanelRules.h"
#include "tests/support/ShownRows.h"
#include "tests/support/WarningGuard.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using ZD::GroupMode;
using ZD::WString;
using ZD::WStringList;

// Lets QVariant carry the mode, which addColumn and QFETCH need. The macro has to stand outside
// any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(ZD::GroupMode)

namespace {

// Order and duplicates are kept, because the rules under test depend on both.
WStringList Names(const QStringList& texts)
{
    WStringList names;
    for (const QString& text : texts)
        names.push_back(ZD::ToWString(text));
    return names;
}

QStringList Texts(const WStringList& names)
{
    QStringList texts;
    for (const WString& name : names)
        texts << ZD::ToQString(name);
    return texts;
}

// One line per row, "text|green|editable" with the flags left empty when off: "Arm||", "Belt|green|editable".
QStringList Rendered(const tq::ListRows& rows)
{
    QStringList lines;
    // The three texts go into one arg call, which fills the places in a single pass. With chained
    // calls, a name that itself contained "%2" would be altered by the next one.
    for (const tq::ListRow& row : rows)
        lines << QStringLiteral("%1|%2|%3")
                     .arg(ZD::ToQString(row.text), row.green ? QStringLiteral("green") : QString(),
                          row.editable ? QStringLiteral("editable") : QString());
    return lines;
}

// "Assign=1 Rename=0 New=0 Delete=1", as the fixture renders the buttons of the panel.
QString Rendered(const ZD::GroupButtons& buttons)
{
    // The casts print each flag as 0 or 1. Chaining is harmless here, since a digit cannot form a
    // new place marker.
    return QStringLiteral("Assign=%1 Rename=%2 New=%3 Delete=%4")
        .arg(int(buttons.assign))
        .arg(int(buttons.rename))
        .arg(int(buttons.newGroup))
        .arg(int(buttons.remove));
}

// "selected=<name> first=<name>" or "selected=<name>" without the first object; "nothing" for no display.
QString Rendered(const std::optional<ZD::GroupDisplay>& shown)
{
    // No display and a display of empty text are different results: the first renders as
    // "nothing", the second as "selected=".
    if (!shown)
        return QStringLiteral("nothing");
    QString line = QStringLiteral("selected=%1").arg(ZD::ToQString(shown->onSelected));
    // The flag decides, not the text, so an empty name for the first object still shows up as "
    // first=".
    if (shown->toFirstObject)
        line += QStringLiteral(" first=%1").arg(ZD::ToQString(shown->onFirstObject));
    return line;
}

// A QString column cannot hold a null pointer, and empty text is a valid item with its own row, so
// having no item needs a text of its own.
const QString kNoItem = QStringLiteral("<no item>");

// The current item's text as the rules take it: null for kNoItem, else text kept in storage.
const WString* ItemText(const QString& item, WString& storage)
{
    if (item == kNoItem)
        return nullptr;
    // The returned pointer refers to the caller's string, which must stay alive and unchanged for
    // as long as the rule reads it.
    storage = ZD::ToWString(item);
    return &storage;
}

} // namespace

// The list tests go through tq::ShownRows and compare rendered lines; the other tests call the
// rules directly. No test keeps state for the next, so rows can be added or moved freely.
class TestPanelRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tq::installWarningGuard(); }
    // Checked after each row, which ties a warning to the input that raised it.
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void listMode_data();
    void listMode();
    void defaultRows_data();
    void defaultRows();
    void defaultRowsOfManyNames_data();
    void defaultRowsOfManyNames();
    void defaultRowsWithText_data();
    void defaultRowsWithText();
    void customNames_data();
    void customNames();
    void customRows_data();
    void customRows();
    void noModeShowsNothing();
    void enabledButtons_data();
    void enabledButtons();
    void groupShown_data();
    void groupShown();
    void rowWithText_data();
    void rowWithText();
    void sectionAvailable_data();
    void sectionAvailable();
    void notConform_data();
    void notConform();
};

// The mode follows from the two buttons, and the category and tools are enabled only in default
// mode. With neither button checked the mode is None, which disables them just as custom mode
// does.
void TestPanelRules::listMode_data()
{
    QTest::addColumn<bool>("defaultChecked");
    QTest::addColumn<bool>("customChecked");
    QTest::addColumn<GroupMode>("mode");
    QTest::addColumn<bool>("filtersEnabled");

    QTest::newRow("default") << true << false << GroupMode::Default << true;
    QTest::newRow("custom") << false << true << GroupMode::Custom << false;
    QTest::newRow("neither") << false << false << GroupMode::None << false;
    // Only a broken form checks both: the default button is read first.
    QTest::newRow("both") << true << true << GroupMode::Default << true;
}

void TestPanelRules::listMode()
{
    QFETCH(bool, defaultChecked);
    QFETCH(bool, customChecked);
    QFETCH(GroupMode, mode);
    QFETCH(bool, filtersEnabled);

    QCOMPARE(ZD::GroupModeOf(defaultChecked, customChecked), mode);
    QCOMPARE(ZD::CategoryAndToolsEnabled(mode), filtersEnabled);
}

// An entry is kept when its name contains the category. Its text is then the base name on General,
// the semi form on Semi and the unchanged entry on any other tab. It is green when the avatar
// holds exactly that text, and it is never editable. "Leg_Semi_L" on General reads "Leg" and is
// green if the avatar holds "Leg".
void TestPanelRules::defaultRows_data()
{
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<QStringList>("avatar");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("rows");

    const QStringList armArmSemi{"Arm", "Arm_Semi"};
    // Both entries have the base "Arm" and each keeps its own row, so rows stay in step with the
    // default names.
    QTest::newRow("General: base names, duplicates kept")
        << armArmSemi << QStringList{"Arm"} << "Arm" << ZD::kGeneralTab << QStringList{"Arm|green|", "Arm|green|"};
    QTest::newRow("Semi: semi forms, duplicates kept")
        << armArmSemi << QStringList{"Arm"} << "Arm" << ZD::kSemiTab << QStringList{"Arm_Semi||", "Arm_Semi||"};
    QTest::newRow("Semi: green only for the semi form")
        << QStringList{"Neck"} << QStringList{"Neck_Semi"} << "Neck" << ZD::kSemiTab << QStringList{"Neck_Semi|green|"};
    // Green is looked up by the text shown, not by the base name: the row reads "Neck_Semi", and
    // an avatar holding only "Neck" does not mark it.
    QTest::newRow("Semi: the base name does not mark")
        << QStringList{"Neck"} << QStringList{"Neck"} << "Neck" << ZD::kSemiTab << QStringList{"Neck_Semi||"};
    QTest::newRow("General: marker in the middle cut")
        << QStringList{"Leg_Semi_L"} << QStringList{"Leg"} << "Leg" << ZD::kGeneralTab << QStringList{"Leg|green|"};
    QTest::newRow("Semi: marker in the middle kept whole") << QStringList{"Leg_Semi_L"} << QStringList{"Leg_Semi_L"}
                                                           << "Leg" << ZD::kSemiTab << QStringList{"Leg_Semi_L|green|"};
    // The category may sit anywhere in the name but must match in case: "UpperArm" stays, "arm"
    // goes. The category "Arm" also keeps "Arm_Semi", which then shows as "Arm".
    QTest::newRow("category anywhere, case-sensitive")
        << QStringList{"Arm", "arm", "UpperArm", "Arm_Semi", "Leg"} << QStringList() << "Arm" << ZD::kGeneralTab
        << QStringList{"Arm||", "UpperArm||", "Arm||"};
    QTest::newRow("category Ear keeps Earring_L, not ear")
        << QStringList{"Earring_L", "ear"} << QStringList() << "Ear" << ZD::kGeneralTab << QStringList{"Earring_L||"};
    // An empty category is contained in any name, so it filters nothing out.
    QTest::newRow("empty category keeps every entry") << QStringList{"Arm", "Leg"} << QStringList{"Leg"} << ""
                                                      << ZD::kGeneralTab << QStringList{"Arm||", "Leg|green|"};
    QTest::newRow("no default names") << QStringList() << QStringList{"Arm"} << "" << ZD::kGeneralTab << QStringList();
    QTest::newRow("marking is case-sensitive")
        << QStringList{"Arm"} << QStringList{"arm", "ARM"} << "" << ZD::kGeneralTab << QStringList{"Arm||"};
    QTest::newRow("source order, not sorted") << QStringList{"Torso", "Arm", "Neck"} << QStringList() << ""
                                              << ZD::kGeneralTab << QStringList{"Torso||", "Arm||", "Neck||"};
    // On a tab that is neither General nor Semi the entry is both shown and looked up whole, so
    // "Arm_Semi" is green here while "Arm" is not.
    QTest::newRow("another tab: the entry unchanged") << QStringList{"Arm", "Arm_Semi"} << QStringList{"Arm_Semi"}
                                                      << "Arm" << 2 << QStringList{"Arm||", "Arm_Semi|green|"};
    QTest::newRow("General: three names of one base name, all marked by it")
        << QStringList{"Arm", "Arm_Semi", "Arm_Semi_L"} << QStringList{"Arm"} << "" << ZD::kGeneralTab
        << QStringList{"Arm|green|", "Arm|green|", "Arm|green|"};
    // Two entries share one text, and a lookup that stopped at the first match would leave the
    // second row unmarked.
    QTest::newRow("Semi: a name and its semi form give one text, both marked")
        << QStringList{"Arm", "Arm_Semi", "Leg"} << QStringList{"Leg", "Arm_Semi"} << "" << ZD::kSemiTab
        << QStringList{"Arm_Semi|green|", "Arm_Semi|green|", "Leg_Semi||"};
    QTest::newRow("negative tab: the entry unchanged")
        << QStringList{"Arm_Semi_L"} << QStringList() << "" << -1 << QStringList{"Arm_Semi_L||"};
}

void TestPanelRules::defaultRows()
{
    QFETCH(QStringList, defaults);
    QFETCH(QStringList, avatar);
    QFETCH(QString, category);
    QFETCH(int, tab);
    QFETCH(QStringList, rows);

    // Custom names play no part in default mode.
    const tq::ListRows shown = tq::ShownRows(GroupMode::Default, tab, Names(defaults), Names({"Belt", "Cap_Semi"}),
                                             Names(avatar), ZD::ToWString(category));
    QCOMPARE(Rendered(shown), rows);
}

// Numbered names, as large files have them: names that differ in one character must neither hide one another
// nor mark one another.
void TestPanelRules::defaultRowsOfManyNames_data()
{
    // The avatar holds the names whose index is divisible by the second column. With 3, indices 0,
    // 3 and 6 are held and 1, 2, 4 and 5 are not.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("every");
    QTest::newRow("10 names, every second held") << 10 << 2;
    QTest::newRow("1,000 names, every third held") << 1000 << 3;
    QTest::newRow("20,000 names, every seventh held") << 20000 << 7;
    QTest::newRow("5,000 names, all held") << 5000 << 1;
}

void TestPanelRules::defaultRowsOfManyNames()
{
    QFETCH(int, count);
    QFETCH(int, every);
    QStringList defaults;
    QStringList avatar;
    QStringList expected;
    for (int i = 0; i < count; ++i) {
        // The number is padded with zeros to six digits, so index 12 gives "Arm_Group_000012". All
        // names have the same length and differ only in digits.
        const QString name = QStringLiteral("Arm_Group_%1").arg(i, 6, 10, QLatin1Char('0'));
        defaults << name;
        // A name that is not held still puts its semi form on the avatar. On the General tab that
        // must not turn the row green, so these names also test for false marks.
        const bool held = i % every == 0;
        if (held)
            avatar << name;
        else
            avatar << name + QStringLiteral("_Semi");
        expected << name + (held ? QStringLiteral("|green|") : QStringLiteral("||"));
    }
    const tq::ListRows shown =
        tq::ShownRows(GroupMode::Default, ZD::kGeneralTab, Names(defaults), {}, Names(avatar), WString());
    // Comparing the full lists checks order, marks and the number of rows together.
    QCOMPARE(Rendered(shown), expected);
}

// The result is the index of each row that shows the text on the given tab, in ascending order. On
// General, "Arm" finds 0 and also 2, because the entry at index 2 is "Arm_Semi" and shows as
// "Arm".
void TestPanelRules::defaultRowsWithText_data()
{
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");
    const QStringList names{"Arm", "Leg", "Arm_Semi", "Neck_Semi"};
    QTest::newRow("General: every row of the base name") << names << ZD::kGeneralTab << "Arm" << QList<int>{0, 2};
    // The lookup goes by what the tab shows. General cuts "Arm_Semi" to "Arm", so the full name is
    // found nowhere even though the defaults contain it.
    QTest::newRow("General: a whole semi name is no row's text")
        << names << ZD::kGeneralTab << "Arm_Semi" << QList<int>();
    QTest::newRow("Semi: the semi form") << names << ZD::kSemiTab << "Neck_Semi" << QList<int>{3};
    QTest::newRow("no such text") << names << ZD::kGeneralTab << "Hand" << QList<int>();
    // None of these names has an empty base, so an empty text finds no row. It does not act as a
    // wildcard as the empty category does.
    QTest::newRow("empty text") << names << ZD::kGeneralTab << "" << QList<int>();
    QTest::newRow("no names") << QStringList() << ZD::kGeneralTab << "Arm" << QList<int>();
}

void TestPanelRules::defaultRowsWithText()
{
    QFETCH(QStringList, defaults);
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    const ZD::DefaultRows table(Names(defaults), tab);
    // A named string keeps the wanted text alive through the loop. A temporary inside the range
    // expression could be destroyed before the first step if the result still referred to it.
    const WString wanted = ZD::ToWString(text);
    QList<int> found;
    for (const std::uint32_t row : table.RowsWithText(wanted))
        found << static_cast<int>(row);
    QCOMPARE(found, rows);
}

// A name is custom when its base name is not among the defaults, and it is kept whole. With "Arm"
// as the default, "Arm_Semi" is left out, while "Belt_Semi_2" has the base "Belt" and stays as it
// is.
void TestPanelRules::customNames_data()
{
    QTest::addColumn<QStringList>("avatar");
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<QStringList>("custom");

    QTest::newRow("defaults by base name left out") << QStringList{"Arm", "Arm_Semi", "Belt", "Belt_Semi_2"}
                                                    << QStringList{"Arm"} << QStringList{"Belt", "Belt_Semi_2"};
    QTest::newRow("no defaults: every name")
        << QStringList{"Arm", "Arm_Semi"} << QStringList() << QStringList{"Arm", "Arm_Semi"};
    // Repeated names stay repeated and nothing is sorted, so the caller gets them in the order in
    // which the avatar lists them.
    QTest::newRow("not de-duplicated, host order")
        << QStringList{"Cap", "Belt", "Cap"} << QStringList{"Arm"} << QStringList{"Cap", "Belt", "Cap"};
    // Containing or resembling a default is not enough: none of these three has a marker, so each
    // is compared whole and differs from "Arm".
    QTest::newRow("containing a default is custom")
        << QStringList{"UpperArm", "Arm_L", "arm"} << QStringList{"Arm"} << QStringList{"UpperArm", "Arm_L", "arm"};
    QTest::newRow("lower-case marker is no marker")
        << QStringList{"Arm_semi"} << QStringList{"Arm"} << QStringList{"Arm_semi"};
    QTest::newRow("no avatar names") << QStringList() << QStringList{"Arm"} << QStringList();
}

void TestPanelRules::customNames()
{
    QFETCH(QStringList, avatar);
    QFETCH(QStringList, defaults);
    QFETCH(QStringList, custom);

    // Appended after what the list already holds.
    WStringList names = Names({"Kept"});
    ZD::AppendCustomGroupNames(Names(avatar), Names(defaults), names);
    // "Kept" must still come first, which shows that the call adds to the list and neither clears
    // nor reorders it.
    QCOMPARE(Texts(names), QStringList{"Kept"} + custom);
}

// The marker alone sorts custom names onto the tabs: without it a name goes to General, with it to
// Semi, in both cases with its full text. Each row shown is green and editable, whatever avatar
// names are passed in.
void TestPanelRules::customRows_data()
{
    QTest::addColumn<QStringList>("custom");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("rows");

    // "Cap_semi" has no real marker and belongs on General. "Belt" comes twice and keeps both
    // rows.
    const QStringList names{"Belt", "Belt_Semi_2", "Cap_semi", "Hat_Semi", "Belt"};
    QTest::newRow("General: names without the marker")
        << names << ZD::kGeneralTab
        << QStringList{"Belt|green|editable", "Cap_semi|green|editable", "Belt|green|editable"};
    QTest::newRow("Semi: names with the marker, whole")
        << names << ZD::kSemiTab << QStringList{"Belt_Semi_2|green|editable", "Hat_Semi|green|editable"};
    // Unlike default mode, which shows entries unchanged on an unknown tab, custom mode shows
    // nothing there.
    QTest::newRow("another tab: none") << names << 2 << QStringList();
    QTest::newRow("negative tab: none") << names << -1 << QStringList();
    QTest::newRow("no custom names") << QStringList() << ZD::kGeneralTab << QStringList();
}

void TestPanelRules::customRows()
{
    QFETCH(QStringList, custom);
    QFETCH(int, tab);
    QFETCH(QStringList, rows);

    // Default names, avatar names and the category play no part in custom mode.
    const tq::ListRows shown = tq::ShownRows(GroupMode::Custom, tab, Names({"Belt"}), Names(custom),
                                             Names({"Hat_Semi"}), ZD::ToWString(QStringLiteral("Leg")));
    // The avatar list holds only "Hat_Semi", yet "Belt" is expected to be green, so custom rows
    // cannot be taking their mark from that list.
    QCOMPARE(Rendered(shown), rows);
}

// All three lists hold a name and the category is empty, so only the mode can be what leaves the
// result without rows.
void TestPanelRules::noModeShowsNothing()
{
    QVERIFY(tq::ShownRows(GroupMode::None, ZD::kGeneralTab, Names({"Arm"}), Names({"Belt"}), Names({"Arm"}), WString())
                .empty());
}

// Assign needs an item, New needs custom mode, and Rename needs both. Delete needs an item and
// either custom mode or, otherwise, an avatar that is not selected and holds exactly the item's
// text. So "Arm" in default mode can be deleted when the avatar holds "Arm", but not when it holds
// only "Arm_Semi".
void TestPanelRules::enabledButtons_data()
{
    QTest::addColumn<GroupMode>("mode");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("avatarSelected");
    QTest::addColumn<QStringList>("avatar");
    QTest::addColumn<QString>("buttons");

    QTest::newRow("item, custom") << GroupMode::Custom << "Belt" << false << QStringList()
                                  << "Assign=1 Rename=1 New=1 Delete=1";
    // A selected avatar blocks Delete only outside custom mode, so here all four buttons stay
    // enabled.
    QTest::newRow("item, custom, avatar selected")
        << GroupMode::Custom << "Belt" << true << QStringList() << "Assign=1 Rename=1 New=1 Delete=1";
    QTest::newRow("item, default, held") << GroupMode::Default << "Arm" << false << QStringList{"Leg", "Arm"}
                                         << "Assign=1 Rename=0 New=0 Delete=1";
    QTest::newRow("item, default, not held")
        << GroupMode::Default << "Arm" << false << QStringList{"Leg"} << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("item, default, other case only")
        << GroupMode::Default << "Arm" << false << QStringList{"arm"} << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("item, default, semi form only")
        << GroupMode::Default << "Arm" << false << QStringList{"Arm_Semi"} << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("item, default, prefix only")
        << GroupMode::Default << "Arm" << false << QStringList{"Arm_L", "Ar"} << "Assign=1 Rename=0 New=0 Delete=0";
    // The avatar holds the group, so the selection alone is what turns Delete off.
    QTest::newRow("item, default, avatar selected")
        << GroupMode::Default << "Arm" << true << QStringList{"Arm"} << "Assign=1 Rename=0 New=0 Delete=0";
    QTest::newRow("item, neither mode: default rules")
        << GroupMode::None << "Arm" << false << QStringList{"Arm"} << "Assign=1 Rename=0 New=0 Delete=1";
    // An item with empty text is still an item. The rule has to test the pointer, not the text, or
    // Assign would be off here.
    QTest::newRow("empty item text, held")
        << GroupMode::Default << "" << false << QStringList{""} << "Assign=1 Rename=0 New=0 Delete=1";
    // New is the only button that works without an item, since it does not act on an existing row.
    QTest::newRow("no item, custom") << GroupMode::Custom << kNoItem << false << QStringList{"Arm"}
                                     << "Assign=0 Rename=0 New=1 Delete=0";
    QTest::newRow("no item, default") << GroupMode::Default << kNoItem << false << QStringList{"Arm"}
                                      << "Assign=0 Rename=0 New=0 Delete=0";
    QTest::newRow("no item, neither mode")
        << GroupMode::None << kNoItem << false << QStringList() << "Assign=0 Rename=0 New=0 Delete=0";
}

void TestPanelRules::enabledButtons()
{
    QFETCH(GroupMode, mode);
    QFETCH(QString, item);
    QFETCH(bool, avatarSelected);
    QFETCH(QStringList, avatar);
    QFETCH(QString, buttons);

    // Declared outside the call because the item pointer refers to this string while the rule
    // runs.
    WString text;
    QCOMPARE(Rendered(ZD::EnabledButtons(mode, ItemText(item, text), avatarSelected, Names(avatar))), buttons);
}

// The selected name is the item's text, cut to its base on the Semi tab; the first object gets the
// whole text. "Arm_Semi_L" on Semi gives "Arm" for the selection and "Arm_Semi_L" for the first
// object. The first object is addressed from one object upward when there is an item, but only
// from two upward when there is none.
void TestPanelRules::groupShown_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("objects");
    QTest::addColumn<QString>("shown");

    QTest::newRow("General Arm") << "Arm" << ZD::kGeneralTab << 1 << "selected=Arm first=Arm";
    QTest::newRow("Semi Arm_Semi") << "Arm_Semi" << ZD::kSemiTab << 3 << "selected=Arm first=Arm_Semi";
    QTest::newRow("Semi Arm_Semi_L") << "Arm_Semi_L" << ZD::kSemiTab << 1 << "selected=Arm first=Arm_Semi_L";
    QTest::newRow("Semi Leg_Semi") << "Leg_Semi" << ZD::kSemiTab << 2 << "selected=Leg first=Leg_Semi";
    // General does not cut the text, so a marker that does turn up there is shown to both targets.
    QTest::newRow("General text with marker whole")
        << "Arm_Semi" << ZD::kGeneralTab << 1 << "selected=Arm_Semi first=Arm_Semi";
    QTest::newRow("Semi text without marker whole") << "Belt" << ZD::kSemiTab << 1 << "selected=Belt first=Belt";
    QTest::newRow("item, empty object list") << "Arm" << ZD::kGeneralTab << 0 << "selected=Arm";
    // An unknown tab gives no display at all when there is an item, which differs from a display
    // with an empty name.
    QTest::newRow("item, another tab") << "Arm" << 2 << 2 << "nothing";
    QTest::newRow("item, negative tab") << "Arm" << -1 << 2 << "nothing";
    // Without an item there is still a display, and its empty name replaces the one shown before.
    // One object is not enough to address the first object separately, as the next two rows show.
    QTest::newRow("no item, no objects") << kNoItem << ZD::kGeneralTab << 0 << "selected=";
    QTest::newRow("no item, one object") << kNoItem << ZD::kGeneralTab << 1 << "selected=";
    QTest::newRow("no item, two objects") << kNoItem << ZD::kSemiTab << 2 << "selected= first=";
    // Without an item the tab plays no part.
    QTest::newRow("no item, another tab") << kNoItem << 2 << 3 << "selected= first=";
}

void TestPanelRules::groupShown()
{
    QFETCH(QString, item);
    QFETCH(int, tab);
    QFETCH(int, objects);
    QFETCH(QString, shown);

    WString text;
    QCOMPARE(Rendered(ZD::GroupDisplayFor(ItemText(item, text), tab, static_cast<std::size_t>(objects))), shown);
}

// The first and last columns are the expected rows for the two search directions. They differ only
// when a text repeats, and both are -1 when it is missing. "Arm", "Leg", "Arm" gives 0 and 2 for
// "Arm".
void TestPanelRules::rowWithText_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("single") << QStringList{"Arm", "Leg"} << "Leg" << 1 << 1;
    QTest::newRow("duplicates") << QStringList{"Arm", "Leg", "Arm"} << "Arm" << 0 << 2;
    QTest::newRow("none") << QStringList{"Arm", "Leg"} << "Neck" << -1 << -1;
    QTest::newRow("case-sensitive") << QStringList{"arm", "Arm"} << "Arm" << 1 << 1;
    QTest::newRow("whole text only") << QStringList{"Arm_Semi", "UpperArm"} << "Arm" << -1 << -1;
    QTest::newRow("empty list") << QStringList() << "Arm" << -1 << -1;
    // An empty text is searched for like any other and finds the empty row. It does not mean that
    // there is nothing to look for.
    QTest::newRow("empty text") << QStringList{"Arm", ""} << "" << 1 << 1;
}

void TestPanelRules::rowWithText()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);

    // The rule reads rows through a callback and a count, so it works on a plain list here without
    // a widget. Both searches end within this function, so capturing the list by reference holds.
    const auto textAt = [&rows](int row) { return rows.at(row); };
    QCOMPARE(ZD::RowWithText(rows.size(), textAt, text, ZD::RowMatch::First), first);
    QCOMPARE(ZD::RowWithText(rows.size(), textAt, text, ZD::RowMatch::Last), last);
}

// Mode 52 makes the section available whatever is selected, and 53 and 54 never do. The other
// modes tried need a selection that is not zero. Edit mode is left exactly where the section is
// available through a selection in a mode other than 52.
void TestPanelRules::sectionAvailable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint64>("selected");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("leaves");

    QTest::newRow("edit mode, nothing selected") << 52 << quint64(0) << true << false;
    QTest::newRow("edit mode, selected") << 52 << quint64(7) << true << false;
    // A selection does not help in these two modes, so they have to be ruled out before the
    // selection is looked at.
    QTest::newRow("53, selected") << 53 << quint64(7) << false << false;
    QTest::newRow("54, selected") << 54 << quint64(7) << false << false;
    QTest::newRow("0, selected") << 0 << quint64(7) << true << true;
    // Without a selection the section is unavailable, and then there is also no edit mode to
    // leave.
    QTest::newRow("0, nothing selected") << 0 << quint64(0) << false << false;
    QTest::newRow("another mode, selected") << 12 << quint64(7) << true << true;
    QTest::newRow("negative mode, selected") << -1 << quint64(7) << true << true;
}

void TestPanelRules::sectionAvailable()
{
    QFETCH(int, mode);
    QFETCH(quint64, selected);
    QFETCH(bool, available);
    QFETCH(bool, leaves);

    // The cast lets the table try numbers such as 12 and -1, so the rules are also tested with
    // modes they do not single out.
    QCOMPARE(ZD::IsSectionAvailable(static_cast<ZD::EDialogMode>(mode), selected), available);
    QCOMPARE(ZD::LeavesEditMode(static_cast<ZD::EDialogMode>(mode), selected), leaves);
}

// A value is picked when its magnitude is strictly below the threshold of 1e-5. The sign plays no
// part: 9.9e-6 and -9.9e-6 are both picked, while 1e-5 and -1e-5 are both left out.
void TestPanelRules::notConform_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("picked");

    QTest::newRow("zero") << 0.0f << true;
    QTest::newRow("negative zero") << -0.0f << true;
    QTest::newRow("9.9e-6") << 9.9e-6f << true;
    QTest::newRow("-9.9e-6") << -9.9e-6f << true;
    QTest::newRow("1e-5") << 1e-5f << false;
    QTest::newRow("-1e-5") << -1e-5f << false;
    // The nearest float below the threshold must still be picked. Together with the exact 1e-5 row
    // this pins the limit to a single float step.
    QTest::newRow("just below 1e-5") << std::nextafter(1e-5f, 0.0f) << true;
    QTest::newRow("0.5") << 0.5f << false;
    // Comparisons with NaN are false, so a test for "below the threshold" leaves it out. Writing
    // the rule as "not at or above" would pick it.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << false;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << false;
}

void TestPanelRules::notConform()
{
    QFETCH(float, value);
    QFETCH(bool, picked);

    std::uint32_t bits = 0;
    // Copying the bytes is the well-defined way to read a float's bits; a pointer cast would break
    // the aliasing rules. Comparing bits instead of values catches a threshold that is off by the
    // smallest step.
    std::memcpy(&bits, &ZD::kConformThreshold, sizeof bits);
    QCOMPARE(bits, 0x3727C5ACu);
    QCOMPARE(ZD::IsNotConform(value), picked);
}

// Runs without a GUI application, which suffices because the rules are called with plain values
// and no widget is created.
QTEST_GUILESS_MAIN(TestPanelRules)
#include "tst_panelrules.moc"
