// The hide-group naming rule: the "_Semi" marker, base names, semi forms, default groups, the body-part
// categories and the name that an edited item text gives.

#include "rules/GroupNaming.h"
#include "tests/support/WarningGuard.h"

#include <QtTest>

using ZD::WString;

namespace {

// The data tables hold QString because Qt Test prints it readably when a comparison fails. Inputs
// pass through here on their way into the rules, and results come back through ZD::ToQString.
WString W(const QString& text)
{
    return ZD::ToWString(text);
}

// Renders an optional name for comparison: "<none>" when there is none.
QString Shown(const std::optional<WString>& name)
{
    return name ? ZD::ToQString(*name) : QStringLiteral("<none>");
}

// A leg (U+1F9B5) and a face (U+1F600): two code units each.
const QString kLeg = QString::fromUtf8("\xF0\x9F\xA6\xB5");
// Together the two characters make four code units, one fewer than the five of "_Semi", which the
// short surrogate row of nameRule relies on.
const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");

} // namespace

// Qt Test runs a slot ending in _data first, then calls the slot of the same name once per row it
// added. QFETCH finds a column by its name and type, so both must agree with addColumn. Slots
// without a _data partner run once.
class TestNaming : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test function, so the guard is in place before any rule is
    // called.
    void initTestCase() { tq::installWarningGuard(); }
    // Qt Test calls this after every row of a data-driven test, not just after the whole function,
    // so a warning is reported with the row that caused it.
    void cleanup() { TQ_VERIFY_NO_WARNINGS(); }

    void markerText();
    void nameRule_data();
    void nameRule();
    void isDefaultGroup_data();
    void isDefaultGroup();
    void nameSetLookups_data();
    void nameSetLookups();
    void nameFromEditedText_data();
    void nameFromEditedText();
    void renameCollides_data();
    void renameCollides();
    void rewritesOf_data();
    void rewritesOf();
    void baseNamesForNew();
    void categories();
};

// The tables below spell the marker out as "_Semi" instead of using the constant. If the constant
// changes, this test shows the cause directly, while the tables fail in many places.
void TestNaming::markerText()
{
    QCOMPARE(ZD::ToQString(ZD::kSemiMarker), QStringLiteral("_Semi"));
    QCOMPARE(ZD::ToQString(ZD::kNewGroupBaseName), QStringLiteral("New custom group"));
}

// The base is the text before the first marker. The semi form is the name itself when it holds a
// marker anywhere, else the name with the marker appended. "Arm_Semi_L" has its marker at index 3,
// so its base is "Arm" and its semi form is unchanged, while "Arm" becomes "Arm_Semi".
void TestNaming::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("semi");

    QTest::newRow("plain") << "Arm" << false << "Arm"
                           << "Arm_Semi";
    QTest::newRow("suffix") << "Arm_Semi" << true << "Arm"
                            << "Arm_Semi";
    QTest::newRow("middle") << "Arm_Semi_L" << true << "Arm"
                            << "Arm_Semi_L";
    // A marker at index 0 leaves an empty base. That is a valid result here, whereas
    // NameFromEditedText refuses such a text.
    QTest::newRow("at start") << "_Semi" << true << ""
                              << "_Semi";
    QTest::newRow("at start with tail") << "_SemiArm" << true << ""
                                        << "_SemiArm";
    // The first marker decides. Cutting at the last one would give "Arm_Semi" as the base instead
    // of "Arm".
    QTest::newRow("twice") << "Arm_Semi_Semi" << true << "Arm"
                           << "Arm_Semi_Semi";
    QTest::newRow("twice apart") << "A_SemiB_SemiC" << true << "A"
                                 << "A_SemiB_SemiC";
    // Names shorter than the marker need their own rows: subtracting the marker's length from
    // theirs without a check would wrap round in unsigned arithmetic.
    QTest::newRow("empty") << "" << false << ""
                           << "_Semi";
    QTest::newRow("one char") << "_" << false << "_"
                              << "__Semi";
    QTest::newRow("four chars Semi") << "Semi" << false << "Semi"
                                     << "Semi_Semi";
    QTest::newRow("four chars _Sem") << "_Sem" << false << "_Sem"
                                     << "_Sem_Semi";
    QTest::newRow("marker cut short") << "Arm_Sem" << false << "Arm_Sem"
                                      << "Arm_Sem_Semi";
    // The marker is matched case-sensitively, so "_semi" and "_SEMI" are ordinary text and a real
    // marker is still appended.
    QTest::newRow("lower case") << "Arm_semi" << false << "Arm_semi"
                                << "Arm_semi_Semi";
    QTest::newRow("upper case") << "Arm_SEMI" << false << "Arm_SEMI"
                                << "Arm_SEMI_Semi";
    // The search has to pass over "_semi" at index 3 and stop at the real marker at index 8, which
    // leaves "Cap_semi".
    QTest::newRow("lower then real") << "Cap_semi_Semi" << true << "Cap_semi"
                                     << "Cap_semi_Semi";
    QTest::newRow("no underscore") << "ArmSemi" << false << "ArmSemi"
                                   << "ArmSemi_Semi";
    // Positions count code units, so the marker after the leg starts at index 2. A cut one unit
    // off would split the pair.
    QTest::newRow("surrogate plain") << kLeg << false << kLeg << kLeg + "_Semi";
    QTest::newRow("surrogate semi") << kLeg + "_Semi" << true << kLeg << kLeg + "_Semi";
    QTest::newRow("surrogates around marker") << kFace + "_Semi" + kLeg << true << kFace << kFace + "_Semi" + kLeg;
    // Two surrogate pairs are four code units: still shorter than the marker.
    QTest::newRow("surrogates short") << kLeg + kFace << false << kLeg + kFace << kLeg + kFace + "_Semi";
}

void TestNaming::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, contains);
    QFETCH(QString, base);
    QFETCH(QString, semi);

    QCOMPARE(ZD::ContainsSemiMarker(W(name)), contains);
    QCOMPARE(ZD::ToQString(ZD::BaseName(W(name))), base);
    const ZD::WString whole = W(name);
    // The view must give the same base as BaseName for each row. It is taken from a local string
    // that outlives it and is copied before the conversion.
    QCOMPARE(ZD::ToQString(ZD::WString(ZD::BaseNameView(whole))), base);
    QCOMPARE(ZD::ToQString(ZD::SemiForm(W(name))), semi);
    // The semi form always holds the marker and keeps the base name.
    QVERIFY(ZD::ContainsSemiMarker(ZD::SemiForm(W(name))));
    // Appending the marker must not create an earlier match. "_Sem" becomes "_Sem_Semi", whose
    // first marker is at index 4, so the base is "_Sem" again.
    QCOMPARE(ZD::ToQString(ZD::BaseName(ZD::SemiForm(W(name)))), base);
}

// A name is a default group when its base name equals an entry of the defaults exactly.
// "Leg_Semi_L" is looked up as "Leg" and found; "Arm_L" has no marker, so it is looked up whole
// and missed.
void TestNaming::isDefaultGroup_data()
{
    QTest::addColumn<QStringList>("defaults");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isDefault");

    const QStringList armLeg{"Arm", "Leg"};
    QTest::newRow("exact") << armLeg << "Arm" << true;
    QTest::newRow("semi form") << armLeg << "Arm_Semi" << true;
    QTest::newRow("marker in middle") << armLeg << "Leg_Semi_L" << true;
    QTest::newRow("marker twice") << armLeg << "Arm_Semi_Semi" << true;
    QTest::newRow("contains default") << armLeg << "UpperArm" << false;
    QTest::newRow("default is prefix") << armLeg << "Arm_L" << false;
    QTest::newRow("other case") << armLeg << "arm" << false;
    QTest::newRow("lower marker") << armLeg << "Arm_semi" << false;
    QTest::newRow("custom") << armLeg << "Belt" << false;
    QTest::newRow("custom semi") << armLeg << "Belt_Semi_2" << false;
    QTest::newRow("no defaults") << QStringList() << "Arm" << false;
    // The base of "_Semi" is the empty name, so the answer depends on whether the defaults hold an
    // empty entry, as they do in the next row.
    QTest::newRow("bare marker without empty default") << armLeg << "_Semi" << false;
    QTest::newRow("bare marker with empty default") << QStringList{""} << "_Semi" << true;
    // Only the name asked about is reduced to its base, not the entries. "Arm_Semi" is looked up
    // as "Arm", which this set lacks, so defaults meant to match must be given as base names.
    QTest::newRow("default given in semi form") << QStringList{"Arm_Semi"} << "Arm_Semi" << false;
    QTest::newRow("surrogate") << QStringList{kLeg} << kLeg + "_Semi" << true;
    QTest::newRow("other surrogate") << QStringList{kLeg} << kFace + "_Semi" << false;
}

void TestNaming::isDefaultGroup()
{
    QFETCH(QStringList, defaults);
    QFETCH(QString, name);
    QFETCH(bool, isDefault);

    ZD::WStringList defaultNames;
    for (const QString& entry : defaults)
        defaultNames.push_back(W(entry));
    QCOMPARE(ZD::IsDefaultGroup(W(name), ZD::GroupNameSet(defaultNames)), isDefault);
}

// Sets of many names, made the way a refill makes them of the avatar's groups: each name is found and no
// other, also where names share their slots, wrap round the table's end or come twice.
void TestNaming::nameSetLookups_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("twice");

    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("one twice") << 1 << true;
    QTest::newRow("eight") << 8 << false;
    QTest::newRow("nine") << 9 << false;
    QTest::newRow("thousand") << 1000 << false;
    QTest::newRow("thousand twice") << 1000 << true;
    QTest::newRow("ten thousand") << 10000 << false;
}

void TestNaming::nameSetLookups()
{
    QFETCH(int, count);
    QFETCH(bool, twice);

    ZD::WStringList names;
    for (int i = 0; i < count; ++i)
        names.push_back(W(QStringLiteral("Group_%1").arg(i)));
    if (twice) {
        // The copy is needed because a standard container must not be given iterators into itself
        // as the range to insert: growing it could invalidate them midway.
        const ZD::WStringList again = names;
        names.insert(names.end(), again.begin(), again.end());
    }
    const ZD::GroupNameSet set = ZD::GroupNameSet(names);

    // Failures are counted and compared once at the end, so a broken set gives one figure for how
    // many lookups went wrong instead of stopping at the first.
    int missed = 0;
    int foundOthers = 0;
    for (int i = 0; i < count; ++i) {
        // A set reports 1 even for a name that was added twice, so the doubled lists expect the
        // same count.
        missed += set.count(W(QStringLiteral("Group_%1").arg(i))) == 1 ? 0 : 1;
        // Numbers from count upward were not added. With a count of 8 the set holds Group_0 to
        // Group_7, and this asks for Group_8 to Group_15.
        foundOthers += set.count(W(QStringLiteral("Group_%1").arg(i + count))) == 0 ? 0 : 1;
        foundOthers += set.count(W(QStringLiteral("Group_%1_").arg(i))) == 0 ? 0 : 1;
    }
    QCOMPARE(missed, 0);
    QCOMPARE(foundOthers, 0);
    // These two lookups stand outside the loop so that they also run against the empty set, where
    // the loop does nothing.
    QCOMPARE(set.count(WString()), std::size_t(0));
    QCOMPARE(set.count(W(QStringLiteral("Group_"))), std::size_t(0));
}

// The text is cut at its first marker, then loses its underscores; if nothing is left there is no
// name, else the Semi tab appends the marker. "A_B_Semi_C_Semi" is cut to "A_B", becomes "AB" and
// ends as "AB_Semi". Dropping underscores first would destroy the marker: "Arm_Semi" would turn
// into "ArmSemi".
void TestNaming::nameFromEditedText_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("semiTab");
    QTest::addColumn<QString>("expected");

    const QString none = QStringLiteral("<none>");
    QTest::newRow("General Left_Arm") << "Left_Arm" << false << "LeftArm";
    QTest::newRow("General Arm_Semi") << "Arm_Semi" << false << "Arm";
    QTest::newRow("General Arm_semi") << "Arm_semi" << false << "Armsemi";
    QTest::newRow("General Leg_Semi_L") << "Leg_Semi_L" << false << "Leg";
    QTest::newRow("General unchanged") << "Arm" << false << "Arm";
    QTest::newRow("Semi Arm") << "Arm" << true << "Arm_Semi";
    QTest::newRow("Semi Arm_Semi") << "Arm_Semi" << true << "Arm_Semi";
    QTest::newRow("Semi Left_Arm_Semi") << "Left_Arm_Semi" << true << "LeftArm_Semi";
    QTest::newRow("Semi marker twice") << "A_B_Semi_C_Semi" << true << "AB_Semi";
    // Blanks are neither trimmed nor counted as empty, so a name made only of blanks is accepted.
    QTest::newRow("blanks are text") << " " << false << " ";
    QTest::newRow("blanks on Semi") << "  " << true << "  _Semi";
    QTest::newRow("General empty") << "" << false << none;
    // Emptiness is decided before the marker is appended, otherwise an empty text on the Semi tab
    // would give "_Semi".
    QTest::newRow("Semi empty") << "" << true << none;
    QTest::newRow("General underscores") << "___" << false << none;
    QTest::newRow("Semi underscores") << "___" << true << none;
    QTest::newRow("General bare marker") << "_Semi" << false << none;
    QTest::newRow("Semi bare marker") << "_Semi" << true << none;
    QTest::newRow("General marker first") << "_SemiX" << false << none;
    QTest::newRow("Semi marker first") << "_SemiX" << true << none;
    // The marker starts at index 1 and leaves "_", which is not empty until the underscores are
    // dropped. The check for an empty name therefore has to come after both steps.
    QTest::newRow("underscores before marker") << "__Semi" << true << none;
    QTest::newRow("surrogate kept") << kLeg + "_" + kFace << false << kLeg + kFace;
    QTest::newRow("surrogate on Semi") << kLeg + "_Semi_L" << true << kLeg + "_Semi";
}

void TestNaming::nameFromEditedText()
{
    QFETCH(QString, edited);
    QFETCH(bool, semiTab);
    QFETCH(QString, expected);

    QCOMPARE(Shown(ZD::NameFromEditedText(W(edited), semiTab)), expected);
}

// A rename collides when the avatar holds the new name exactly and it is not the old name. Keeping
// the same name is thus no collision, although the avatar holds it.
void TestNaming::renameCollides_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QStringList>("avatar");
    QTest::addColumn<bool>("collides");

    QTest::newRow("onto another group") << "Belt" << "Sleeves" << QStringList{"Belt", "Sleeves"} << true;
    QTest::newRow("onto itself") << "Belt" << "Belt" << QStringList{"Belt"} << false;
    QTest::newRow("a free name") << "Cape" << "Belt" << QStringList{"Belt"} << false;
    QTest::newRow("case differs") << "belt" << "Sleeves" << QStringList{"Belt"} << false;
    // Names are compared whole, not by base name, so "Belt_Semi" does not stand in the way of
    // "Belt".
    QTest::newRow("semi form only held") << "Belt" << "Cape" << QStringList{"Belt_Semi"} << false;
    QTest::newRow("no groups") << "Belt" << "" << QStringList{} << false;
}

void TestNaming::renameCollides()
{
    QFETCH(QString, newName);
    QFETCH(QString, oldName);
    QFETCH(QStringList, avatar);
    QFETCH(bool, collides);

    ZD::WStringList names;
    for (const QString& name : avatar)
        names.push_back(W(name));
    QCOMPARE(ZD::RenameCollides(W(newName), W(oldName), names), collides);
}

// The flags tell what the edit loses. Underscores count only in the part before the first marker.
// The cut counts on General whenever a marker is present, but on Semi only when text follows it,
// because there the marker itself is put back.
void TestNaming::rewritesOf_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("semiTab");
    QTest::addColumn<bool>("underscores");
    QTest::addColumn<bool>("cut");

    QTest::newRow("plain") << "Belt" << false << false << false;
    QTest::newRow("underscore") << "Left_Glove" << false << true << false;
    // The only underscore here belongs to the marker, so the loss is reported as a cut and not as
    // a dropped underscore.
    QTest::newRow("marker on General") << "Collar_Semi" << false << false << true;
    QTest::newRow("marker on Semi") << "Collar_Semi" << true << false << false;
    QTest::newRow("marker appended on Semi") << "Collar" << true << false << false;
    // The result would be "Leg_Semi", so "_L" is lost. Its underscore lies behind the cut and does
    // not set the other flag.
    QTest::newRow("after the marker on Semi") << "Leg_Semi_L" << true << false << true;
    QTest::newRow("after the marker on General") << "Leg_Semi_L" << false << false << true;
    QTest::newRow("both on Semi") << "Left_Arm_Semi_2" << true << true << true;
    QTest::newRow("lower-case marker is text") << "Arm_semi" << false << true << false;
}

void TestNaming::rewritesOf()
{
    QFETCH(QString, edited);
    QFETCH(bool, semiTab);
    QFETCH(bool, underscores);
    QFETCH(bool, cut);

    const ZD::EditRewrites rewrites = ZD::RewritesOf(W(edited), semiTab);
    QCOMPARE(rewrites.underscoresDropped, underscores);
    QCOMPARE(rewrites.cutAtMarker, cut);
}

// The list is changed in place, entry by entry: its length and order stay, "Arm_Semi" becomes a
// second "Arm", and "_Semi" leaves an empty entry instead of being removed.
void TestNaming::baseNamesForNew()
{
    ZD::WStringList names{u"Arm", u"Arm_Semi", u"Leg_Semi_L", u"_Semi", u"Belt"};
    ZD::ToBaseNames(names);
    QCOMPARE(names, (ZD::WStringList{u"Arm", u"Arm", u"Leg", u"", u"Belt"}));
}

// The whole list is compared at once, so a category that is added, removed or merely moved fails
// the test.
void TestNaming::categories()
{
    QStringList texts;
    for (const WString& category : ZD::kBodyPartCategories)
        texts << ZD::ToQString(category);
    QCOMPARE(texts, (QStringList{"Arm", "Ear", "Head", "Foot", "Hand", "Leg", "Neck", "Torso"}));
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNaming)
#include "tst_naming.moc"
