/*
 * Qt Test suite that checks a simulated host, sim::SimulatedHost, through its operations and
 * events, and then the module fixture that runs a loaded section against such a host. Most tests
 * build a fresh host on the stack, often fill it with PrepareScene, call operations and compare
 * three things: the returned code or value, the state in host.scene, and the journal, which holds
 * one HostCall per operation. The _data slots feed the tests of the same name, in many cases with
 * lambdas stored in the table. Expected journal texts are literals, so a change to PrepareScene or
 * to the arguments in EveryOperation has to be carried into the rows that quote them.
 */
#include "host/sdk/CEventSender.h"
#include "standin/simhost/SimulatedHost.h"
#include "tests/support/ElementSets.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/WarningGuard.h"

#include "section/CAutoHideMeshSection.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>

using HostAction = std::function<void(sim::SimulatedHost&)>;
using ResultAction = std::function<KR::Result(sim::SimulatedHost&)>;
// QTest::addColumn and QFETCH pass values through QVariant, which needs these types known to the
// metatype system. The declarations have to stand at global scope and before the first use of the
// types as columns.
Q_DECLARE_METATYPE(HostAction)
Q_DECLARE_METATYPE(ResultAction)
Q_DECLARE_METATYPE(sim::HostCall)

namespace {

// Avatar 7 with groups Arm {1, 2} and Leg_Semi {3}, meshes 11 and 12; prop 9 selected; object list 7, 9.
void PrepareScene(sim::SimulatedHost& host)
{
    sim::Scene& scene = host.scene;
    // The groups are set through the returned reference before any further object is added, so
    // nothing depends on that reference outliving later insertions.
    sim::SceneObject& avatar = scene.AddAvatar(7, {}, {11, 12});
    avatar.hideGroups = {{u"Arm", {1, 2}}, {u"Leg_Semi", {3}}};
    // Three values give the strip of mesh 11 a length of three for the selection tools. The last
    // one, 1e-6f, is not exact in binary and shows in the journal as 9.99999997e-07.
    scene.AddMesh(11, {0.0f, 0.5f, 1e-6f});
    scene.AddMesh(12, {1.0f});
    scene.AddObject(9, sim::ObjectKind::Prop, QStringLiteral("Hat"));
    // The scene fields are written directly and not through host operations, so the journal is
    // still empty when a test makes its first call. Tests that expect exactly one record rely on
    // this.
    scene.currentAvatar = 7;
    scene.selected = 9;
    scene.objectList = {7, 9};
}

// One call of every host operation, with typical arguments.
std::vector<std::pair<QString, HostAction>> EveryOperation()
{
    // Static for two reasons: a lambda without captures can name it, and the lambdas run after
    // this function has returned, when an automatic array would be gone.
    static const float white[4] = {1.0f, 1.0f, 1.0f, 0.3f};
    // The order counts. everyOperationIsJournaled runs the entries from first to last and compares
    // the recorded names with SimulatedHost::OperationNames() as a list, so a new operation must
    // be added at the same position here as there.
    return {
        {QStringLiteral("GetCurrentAvatar"), [](sim::SimulatedHost& h) { h.GetCurrentAvatar(0); }},
        {QStringLiteral("GetDialogMode"), [](sim::SimulatedHost& h) { h.GetDialogMode(); }},
        {QStringLiteral("GetHideGroupNames"),
         [](sim::SimulatedHost& h) {
             // A fresh, empty vector per run, so the argument is journaled as [] and the filled
             // content appears only as the out value.
             ZD::WStringList names;
             h.GetHideGroupNames(7, names);
         }},
        {QStringLiteral("GetUniqueName"),
         [](sim::SimulatedHost& h) { h.GetUniqueName({u"Arm"}, u"New custom group"); }},
        {QStringLiteral("GetObjectList"),
         [](sim::SimulatedHost& h) {
             ZD::ObjectHandleList objects;
             h.GetObjectList(objects, true);
         }},
        {QStringLiteral("IsPlaying"), [](sim::SimulatedHost& h) { h.IsPlaying(); }},
        {QStringLiteral("GetAvatarMeshes"),
         [](sim::SimulatedHost& h) {
             ZD::ObjectHandleList meshes;
             h.GetAvatarMeshes(7, meshes);
         }},
        {QStringLiteral("GetConformValues"),
         [](sim::SimulatedHost& h) {
             std::vector<float> values;
             h.GetConformValues(11, values);
         }},
        {QStringLiteral("GetSelectedObject"), [](sim::SimulatedHost& h) { h.GetSelectedObject(); }},
        {QStringLiteral("SetDialogMode"), [](sim::SimulatedHost& h) { h.SetDialogMode(ZD::DM_HideMeshEdit); }},
        {QStringLiteral("RefreshDisplay"), [](sim::SimulatedHost& h) { h.RefreshDisplay(0); }},
        {QStringLiteral("ShowHideGroup"), [](sim::SimulatedHost& h) { h.ShowHideGroup(7, u"Arm", true); }},
        {QStringLiteral("IsBackfaceVisible"), [](sim::SimulatedHost& h) { h.IsBackfaceVisible(); }},
        {QStringLiteral("SetBackfaceVisible"), [](sim::SimulatedHost& h) { h.SetBackfaceVisible(false); }},
        {QStringLiteral("GrowSelection"), [](sim::SimulatedHost& h) { h.GrowSelection(); }},
        {QStringLiteral("ShrinkSelection"), [](sim::SimulatedHost& h) { h.ShrinkSelection(); }},
        {QStringLiteral("MirrorSelection"), [](sim::SimulatedHost& h) { h.MirrorSelection(); }},
        {QStringLiteral("SelectElements"),
         [](sim::SimulatedHost& h) {
             h.SelectElements({{11, {0, 2}}}, 2);
         }},
        {QStringLiteral("SetTolerance"), [](sim::SimulatedHost& h) { h.SetTolerance(0.1f); }},
        {QStringLiteral("SetOverlayColor"), [](sim::SimulatedHost& h) { h.SetOverlayColor(3, white); }},
        {QStringLiteral("UndoRedoFirst"), [](sim::SimulatedHost& h) { h.UndoRedoFirst(); }},
        {QStringLiteral("UndoRedoSecond"), [](sim::SimulatedHost& h) { h.UndoRedoSecond(); }},
        {QStringLiteral("UndoRedoFourth"), [](sim::SimulatedHost& h) { h.UndoRedoFourth(0); }},
        {QStringLiteral("SetHideGroup"), [](sim::SimulatedHost& h) { h.SetHideGroup(u"Arm", true, true); }},
        {QStringLiteral("RemoveHideGroup"), [](sim::SimulatedHost& h) { h.RemoveHideGroup(7, u"Arm", false, false); }},
        {QStringLiteral("BeginHideMeshEdit"), [](sim::SimulatedHost& h) { h.BeginHideMeshEdit(); }},
        {QStringLiteral("EndHideMeshEdit"), [](sim::SimulatedHost& h) { h.EndHideMeshEdit(9); }},
        {QStringLiteral("PrepareHideMeshDisplay"), [](sim::SimulatedHost& h) { h.PrepareHideMeshDisplay(7, false); }},
        {QStringLiteral("ApplyHideMeshDisplay"), [](sim::SimulatedHost& h) { h.ApplyHideMeshDisplay(7, true); }},
    };
}

// Everything an operation may change, in one text.
QString Describe(const sim::Scene& scene)
{
    // One line per fact, joined at the end, so a failing comparison shows readable text. Object 7
    // of the prepared scene gives 7:Arm{1,2} Leg_Semi{3}. The current avatar, the selected object,
    // the object list, the play state and conform values are not part of the text, so a change of
    // those does not show in a comparison.
    QStringList parts;
    for (const auto& object : scene.objects) {
        QStringList groups;
        for (const sim::HideGroup& group : object.second.hideGroups) {
            QStringList indices;
            for (const ZD::ElementIndex index : group.elements)
                indices.append(QString::number(index));
            groups.append(ZD::ToQString(group.name) + QLatin1Char('{') + indices.join(QLatin1Char(',')) +
                          QLatin1Char('}'));
        }
        // An object without groups still gives a line, such as "9:", so an added or removed object
        // changes the text as well.
        parts.append(QString::number(object.first) + QLatin1Char(':') + groups.join(QLatin1Char(' ')));
    }
    // An entry with an empty index set also gives a line, so a mesh whose pick became empty
    // differs from a mesh that is absent from the pick.
    for (const auto& entry : scene.pick) {
        QStringList indices;
        for (const ZD::ElementIndex index : entry.second)
            indices.append(QString::number(index));
        parts.append(QStringLiteral("pick %1:").arg(entry.first) + indices.join(QLatin1Char(',')));
    }
    for (const auto& entry : scene.shownGroup)
        parts.append(QStringLiteral("shown %1:").arg(entry.first) + ZD::ToQString(entry.second));
    for (const auto& entry : scene.overlayColors)
        parts.append(QStringLiteral("colour %1:%2,%3,%4,%5")
                         .arg(entry.first)
                         .arg(entry.second[0])
                         .arg(entry.second[1])
                         .arg(entry.second[2])
                         .arg(entry.second[3]));
    const sim::CallCounters& c = scene.counters;
    // This line and the counters line below must stay the last two. handleZeroAndUnknownHandles
    // cuts exactly two lines off the end in order to compare only groups, pick, shown groups and
    // colours.
    parts.append(QStringLiteral("mode %1 backface %2 tolerance %3 editing %4 ended %5")
                     .arg(scene.dialogMode)
                     .arg(scene.backfaceVisible)
                     .arg(scene.tolerance)
                     .arg(scene.hideMeshEditing)
                     .arg(scene.lastEndHideMeshEditObject));
    // The counters make calls visible that leave no other trace in the scene, such as
    // RefreshDisplay. Thanks to them resultOverrides can tell a call that acted from one that was
    // suppressed.
    parts.append(QStringLiteral("counters %1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(c.refreshDisplay)
                     .arg(c.undoRedoFirst)
                     .arg(c.undoRedoSecond)
                     .arg(c.undoRedoFourth)
                     .arg(c.beginHideMeshEdit)
                     .arg(c.endHideMeshEdit)
                     .arg(c.prepareHideMeshDisplay)
                     .arg(c.applyHideMeshDisplay));
    return parts.join(QLatin1Char('\n'));
}

// Names come in stored order and with duplicates, and the tests compare whole lists, so the place
// of a group is checked along with its presence.
QStringList GroupNames(const sim::SimulatedHost& host, ZD::ObjectHandle handle)
{
    return host.scene.GroupNames(handle);
}

// Counts every signal of the event sender.
struct SignalCounter {
    // The spies start counting at construction, so build the counter after the scene is set up and
    // before the call under test. They record a signal at the moment it is emitted; one that is
    // still queued is counted only after the event loop has delivered it.
    explicit SignalCounter(ZD::CEventSender* sender)
        : played(sender, &ZD::CEventSender::Played), stopped(sender, &ZD::CEventSender::Stopped),
          selection(sender, &ZD::CEventSender::ObjectSelectionChanged),
          mode(sender, &ZD::CEventSender::DialogModeChanged), file(sender, &ZD::CEventSender::FileLoaded)
    {
    }
    int total() const { return played.count() + stopped.count() + selection.count() + mode.count() + file.count(); }

    // Declared in the same order as the constructor's initializers. QSignalSpy is a QObject and
    // cannot be copied, so neither can this struct.
    QSignalSpy played, stopped, selection, mode, file;
};

} // namespace

// QTest runs the private slots in the order of declaration and pairs a slot with the one that has
// its name plus _data. The names must match exactly, or the test runs without its rows and its
// QFETCH fails. The class has no data members: each test owns its host, so tests can be run singly
// or in another order.
class TestSimHost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void journalRecordsEveryOperation_data();
    void journalRecordsEveryOperation();
    void everyOperationIsJournaled();
    void argumentTypes();
    void gettersAreNotJournaled();
    void journalListenerAndDisabling();

    void toLineFormatting_data();
    void toLineFormatting();
    // This pair and extendedOutVectorsGrowGeometrically_data further down have nearly the same
    // name but are separate tests. This one adds 20 items per call and picks the operation by
    // name; the other adds two or three and gets the read as a function.
    void extendedOutVectorGrowsGeometrically_data();
    void extendedOutVectorGrowsGeometrically();
    void detailedLineIsCutAtItsLength_data();
    void detailedLineIsCutAtItsLength();
    void toJson_data();
    void toJson();
    void toJsonFloatsRoundTrip();

    void resultOverrides_data();
    void resultOverrides();
    void filledResultOverride_data();
    void filledResultOverride();
    void overridesOnlyForResultOperations();
    void uniqueNameAnswer();
    void uniqueName_data();
    void uniqueName();

    void outVectorsAreExtended();
    void extendedOutVectorsGrowGeometrically_data();
    void extendedOutVectorsGrowGeometrically();
    void newGroup();
    void assignGroup();
    void renameKeepsElementsAndPlace();
    void renameIntoExistingGroupMerges();
    void renameWithoutRemovalAddsEmptyGroup();
    void deleteGroup();
    void showHideGroupRecordsShownGroup();

    void selectionTools_data();
    void selectionTools();
    void selectElementsReplacesPick();
    void largePickIsJournaledInFullAndAbbreviatedInLines();
    void overlayColorAndSettings();

    void setDialogModeAnnouncesImmediately();
    void setDialogModeQueued();
    void setDialogModeManual();
    void hostEventsEmitAndAreNotJournaled();

    void handleZeroAndUnknownHandles_data();
    void handleZeroAndUnknownHandles();

    void fixtureLoadsAndInitializesModule();
    void fixtureWithMissingModule();
    void fixtureDrivesTheSection();
};

void TestSimHost::initTestCase()
{
    // Runs once before the first test, so that cleanup has a guard to ask from the start.
    tq::installWarningGuard();
}

void TestSimHost::cleanup()
{
    // QTest calls cleanup after every test function and, for tests with data, after every row, so
    // a warning is charged to the row that caused it.
    TQ_VERIFY_NO_WARNINGS();
}

// --- Journal ---

void TestSimHost::journalRecordsEveryOperation_data()
{
    QTest::addColumn<HostAction>("action");
    QTest::addColumn<QString>("line");
    // Kept apart from the line because the two formats differ by just this tail: ToLine stops
    // after the closing bracket, ToDetailedLine goes on with the result and the out value.
    QTest::addColumn<QString>("details"); // what ToDetailedLine adds: result and out

    // Keyed by name so that the rows below can be written in any order. A row whose name
    // EveryOperation does not know makes at() throw instead of running an empty action.
    std::map<QString, HostAction> actions;
    for (const auto& entry : EveryOperation())
        actions[entry.first] = entry.second;

    // The action is copied into the test table. This matters because the map is a local that is
    // gone by the time the rows run.
    const auto row = [&](const char* name, const QString& line, const QString& details) {
        QTest::newRow(name) << actions.at(QLatin1String(name)) << line << details;
    };
    // The expected values come from PrepareScene: 7 is its current avatar, and 9 further down its
    // selected object.
    row("GetCurrentAvatar", "GetCurrentAvatar(0)", " -> 7");
    row("GetDialogMode", "GetDialogMode()", " -> 0");
    // An out-vector appears twice: as an argument in the state it had before the call, here [],
    // and after the => with what the call left in it.
    row("GetHideGroupNames", "GetHideGroupNames(7, [])", " -> 0 => [\"Arm\", \"Leg_Semi\"]");
    // The base name is not in the list, so it comes back unchanged; uniqueName_data covers the
    // numbered answers.
    row("GetUniqueName", "GetUniqueName([\"Arm\"], \"New custom group\")", " -> \"New custom group\"");
    row("GetObjectList", "GetObjectList([], true)", " -> 0 => [7, 9]");
    row("IsPlaying", "IsPlaying()", " -> false");
    row("GetAvatarMeshes", "GetAvatarMeshes(7, [])", " -> 0 => [11, 12]");
    // Floats are written with up to nine significant digits, enough to tell any two floats apart.
    // An exact value such as 0.5 stays short, while 1e-6f shows its rounding.
    row("GetConformValues", "GetConformValues(11, [])", " -> 0 => [0, 0.5, 9.99999997e-07]");
    row("GetSelectedObject", "GetSelectedObject()", " -> 9");
    // Enum arguments are journaled as plain integers; DM_HideMeshEdit is 52.
    row("SetDialogMode", "SetDialogMode(52)", " -> 0");
    row("RefreshDisplay", "RefreshDisplay(0)", " -> 0");
    row("ShowHideGroup", "ShowHideGroup(7, \"Arm\", true)", " -> 0");
    row("IsBackfaceVisible", "IsBackfaceVisible()", " -> true");
    // An operation that returns nothing and fills nothing has no tail, so both formats give the
    // same text.
    row("SetBackfaceVisible", "SetBackfaceVisible(false)", "");
    row("GrowSelection", "GrowSelection()", " -> 0");
    row("ShrinkSelection", "ShrinkSelection()", " -> 0");
    row("MirrorSelection", "MirrorSelection()", " -> 0");
    row("SelectElements", "SelectElements({11: [0, 2]}, 2)", " -> 0");
    row("SetTolerance", "SetTolerance(0.100000001)", "");
    row("SetOverlayColor", "SetOverlayColor(3, [1, 1, 1, 0.300000012])", " -> 0");
    row("UndoRedoFirst", "UndoRedoFirst()", " -> 0");
    row("UndoRedoSecond", "UndoRedoSecond()", " -> 0");
    row("UndoRedoFourth", "UndoRedoFourth(0)", " -> 0");
    // The prepared pick is empty, so this call empties Arm and still reports 0. assignGroup checks
    // the effect on the elements.
    row("SetHideGroup", "SetHideGroup(\"Arm\", true, true)", " -> 0");
    row("RemoveHideGroup", "RemoveHideGroup(7, \"Arm\", false, false)", " -> 0");
    row("BeginHideMeshEdit", "BeginHideMeshEdit()", " -> 0");
    // No edit was begun on this host. The result is 0 because object 9 exists; with an unknown
    // handle the same call reports kNothingDone.
    row("EndHideMeshEdit", "EndHideMeshEdit(9)", " -> 0");
    row("PrepareHideMeshDisplay", "PrepareHideMeshDisplay(7, false)", " -> 0");
    row("ApplyHideMeshDisplay", "ApplyHideMeshDisplay(7, true)", " -> 0");
}

void TestSimHost::journalRecordsEveryOperation()
{
    QFETCH(HostAction, action);
    QFETCH(QString, line);
    QFETCH(QString, details);

    sim::SimulatedHost host;
    PrepareScene(host);
    action(host);

    // Exactly one record also shows that an operation does not go through another journaled
    // operation to do its work.
    QCOMPARE(host.journal().size(), std::size_t(1));
    const sim::HostCall& call = host.journal().calls().front();
    // The row tag doubles as the expected operation name, so rows cannot be given free
    // descriptions.
    QCOMPARE(call.name, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(call.ToLine(), line);
    QCOMPARE(call.ToDetailedLine(), line + details);
    // lines() uses the short format, without result or out value.
    QCOMPARE(host.journal().lines(), QStringList{line});
}

void TestSimHost::everyOperationIsJournaled()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // All operations act on the same host, so later ones meet a scene that earlier ones have
    // changed. That is why only the names are compared here, not results.
    for (const auto& entry : EveryOperation())
        entry.second(host);
    QStringList expected = sim::SimulatedHost::OperationNames();
    QCOMPARE(host.journal().names(), expected);
    // Every operation of the five sub-interfaces is covered (29 of them).
    QCOMPARE(expected.size(), 29);
    // The operations that accept a result override must be a subset of all operations; a misspelt
    // entry in that list would be found here.
    for (const QString& name : sim::SimulatedHost::ResultOperationNames())
        QVERIFY2(expected.contains(name), qPrintable(name));
}

void TestSimHost::argumentTypes()
{
    // The recorded QVariant types matter because formatting and JSON depend on them. The calls
    // below are later addressed by position, 0 for GetCurrentAvatar to 7 for GetDialogMode, so a
    // call inserted in between shifts the indices.
    sim::SimulatedHost host;
    PrepareScene(host);
    const float colour[4] = {0.25f, 0.5f, 1.0f, 0.3f};
    // The vector starts with an entry so that the recorded argument and the recorded out value
    // differ, and each can be checked by itself.
    ZD::WStringList names = {u"Old"};
    host.GetCurrentAvatar(0);
    host.ShowHideGroup(7, u"Arm", true);
    host.SetTolerance(0.1f);
    host.SetOverlayColor(0, colour);
    // Mesh 12 has an empty index set, which must survive as an entry and not be dropped.
    host.SelectElements({{11, {0, 2}}, {12, {}}}, 2);
    host.GetHideGroupNames(7, names);
    host.GetUniqueName({}, u"Base");
    host.GetDialogMode();

    // Taken after the last operation, so no further recording changes the sequence while the
    // references are in use.
    const auto& calls = host.journal().calls();
    QCOMPARE(calls.size(), std::size_t(8));

    // The plain integer argument is an Int, while the returned handle is an unsigned 64-bit
    // number, so large handles are not cut.
    QCOMPARE(calls[0].args.at(0).userType(), int(QMetaType::Int));
    QCOMPARE(calls[0].result.userType(), int(QMetaType::ULongLong));
    QCOMPARE(calls[0].result.value<quint64>(), quint64(7));
    // An invalid QVariant stands for "this operation has no out-vector", which is different from
    // an empty list.
    QVERIFY(!calls[0].out.isValid());

    QCOMPARE(calls[1].args.at(0).userType(), int(QMetaType::ULongLong));
    QCOMPARE(calls[1].args.at(1), QVariant(QStringLiteral("Arm")));
    QCOMPARE(calls[1].args.at(2).userType(), int(QMetaType::Bool));
    // A KR::Result is recorded as its integer code.
    QCOMPARE(calls[1].result.userType(), int(QMetaType::Int));

    // Stored as Float and not widened to double, so it compares equal to 0.1f exactly.
    QCOMPARE(calls[2].args.at(0).userType(), int(QMetaType::Float));
    QCOMPARE(calls[2].args.at(0).value<float>(), 0.1f);
    // As with out, an invalid result marks an operation that returns nothing, and the formatters
    // leave it out.
    QVERIFY(!calls[2].result.isValid());

    // The colour arrives as a bare pointer and is recorded as a list of four floats, so the record
    // does not depend on the caller's array.
    const QVariantList sent = calls[3].args.at(1).toList();
    QCOMPARE(sent.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(sent.at(i).userType(), int(QMetaType::Float));
        QCOMPARE(sent.at(i).value<float>(), colour[i]);
    }

    // The map is kept in a type of its own that holds the original handles and index sets; list
    // and map forms are made from it by conversion when asked for.
    const QVariant map = calls[4].args.at(0);
    QCOMPARE(map.userType(), qMetaTypeId<sim::ElementMapValue>());
    const ZD::ElementSelectionMap expectedMap = {{11, {0, 2}}, {12, {}}};
    QVERIFY(map.value<sim::ElementMapValue>().map() == expectedMap);
    const QVariantMap asMap = map.toMap();
    // In the QVariantMap form the handles become string keys, which sort as text. That agrees with
    // numeric order here, but "7" would come after "11".
    QCOMPARE(asMap.keys(), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    QCOMPARE(asMap.value(QStringLiteral("11")).toList(), (QVariantList{QVariant(0u), QVariant(2u)}));
    QCOMPARE(asMap.value(QStringLiteral("12")).toList(), QVariantList());
    // The comparison has to go by content: the right-hand side is a separate object built from an
    // equal map. The next check makes sure that differing maps are not equal.
    QVERIFY(map == QVariant::fromValue(sim::ElementMapValue(expectedMap)));
    QVERIFY(map != QVariant::fromValue(sim::ElementMapValue(ZD::ElementSelectionMap{{11, {0}}})));

    // The out-vector as it came in, and as it went out.
    QCOMPARE(calls[5].args.at(1).toList(), QVariantList{QStringLiteral("Old")});
    // The host appends, so the old entry stays in front of the avatar's two groups.
    QCOMPARE(calls[5].out.toList(),
             (QVariantList{QStringLiteral("Old"), QStringLiteral("Arm"), QStringLiteral("Leg_Semi")}));

    QCOMPARE(calls[6].result.userType(), int(QMetaType::QString));
    QCOMPARE(calls[7].result.userType(), int(QMetaType::Int));
}

void TestSimHost::gettersAreNotJournaled()
{
    sim::SimulatedHost host;
    // The getters are reached through the interface that the module sees, not through the
    // simulated class.
    ZD::CZendralInterface& api = host;
    QCOMPARE(api.GetEventSender(), host.eventSender());
    QVERIFY(api.GetEventSender() != nullptr);
    QVERIFY(api.GetSceneInterface() != nullptr);
    QVERIFY(api.GetEditInterface() != nullptr);
    QVERIFY(api.GetSelectionInterface() != nullptr);
    QVERIFY(api.GetHideMeshInterface() != nullptr);
    // Asked before the next calls, because those do add records.
    QVERIFY(host.journal().isEmpty());

    // Calls through the fetched sub-interfaces are journaled.
    api.GetSceneInterface()->GetCurrentAvatar(0);
    api.GetSelectionInterface()->GetSelectedObject();
    QCOMPARE(host.journal().lines(),
             (QStringList{QStringLiteral("GetCurrentAvatar(0)"), QStringLiteral("GetSelectedObject()")}));
}

void TestSimHost::journalListenerAndDisabling()
{
    sim::SimulatedHost host;
    QStringList heard;
    // The listener receives the finished record: the text it stores already contains the result,
    // so it is called after the operation has done its work.
    host.journal().setListener([&heard](const sim::HostCall& call) { heard.append(call.ToDetailedLine()); });
    host.RefreshDisplay(0);
    // There is no scene here, so the current avatar is 0.
    host.GetCurrentAvatar(0);
    QCOMPARE(heard,
             (QStringList{QStringLiteral("RefreshDisplay(0) -> 0"), QStringLiteral("GetCurrentAvatar(0) -> 0")}));

    // Switching off silences the listener as well as the recording; both counts below stay at 2.
    host.journal().setEnabled(false);
    host.RefreshDisplay(0);
    QCOMPARE(heard.size(), 2);
    QCOMPARE(host.journal().size(), std::size_t(2));
    // The operation still works while nothing is recorded.
    QCOMPARE(host.scene.counters.refreshDisplay, 2);

    host.journal().setEnabled(true);
    // clear() empties the records but keeps the listener, which is why the listener is removed
    // separately below.
    host.journal().clear();
    QVERIFY(host.journal().isEmpty());
    // An empty function detaches the listener. The next call must be recorded without an attempt
    // to call it.
    host.journal().setListener({});
    host.RefreshDisplay(0);
    QCOMPARE(heard.size(), 2);
    QCOMPARE(host.journal().size(), std::size_t(1));
}

void TestSimHost::toLineFormatting_data()
{
    QTest::addColumn<sim::HostCall>("call");
    QTest::addColumn<QString>("line");

    // Result and out are left invalid, so these rows exercise only the arguments.
    const auto call = [](const QVariantList& args) { return sim::HostCall{QStringLiteral("Op"), args, {}, {}}; };
    const auto f = [](float value) { return QVariant::fromValue(value); };
    const auto map = [](const ZD::ElementSelectionMap& m) { return QVariant::fromValue(sim::ElementMapValue(m)); };

    QTest::newRow("no arguments") << call({}) << "Op()";
    // The smallest int is written as a difference because 2147483648 does not fit an int, so its
    // negation would not be an int literal.
    QTest::newRow("integers") << call({0, -2147483647 - 1, 52}) << "Op(0, -2147483648, 52)";
    // 2^64 - 1 must not turn into -1 or lose digits through a double.
    QTest::newRow("largest handle") << call({QVariant::fromValue<quint64>(std::numeric_limits<quint64>::max())})
                                    << "Op(18446744073709551615)";
    QTest::newRow("bools") << call({true, false}) << "Op(true, false)";
    QTest::newRow("plain string") << call({QStringLiteral("Arm_Semi")}) << "Op(\"Arm_Semi\")";
    // A present but empty string is written as two quotes, in contrast to the last row, where an
    // invalid QVariant gives null.
    QTest::newRow("empty string") << call({QStringLiteral("")}) << "Op(\"\")";
    // Quotes and backslashes get a backslash in front: a"b\c becomes a\"b\\c. The next row shows
    // that other characters, even a line break, pass unchanged, so one record may span two text
    // lines.
    QTest::newRow("quote and backslash") << call({QStringLiteral("a\"b\\c")}) << "Op(\"a\\\"b\\\\c\")";
    QTest::newRow("other characters as they are")
        << call({QString::fromUtf16(u"Kopf \u00e4\n")}) << QString::fromUtf16(u"Op(\"Kopf \u00e4\n\")");
    QTest::newRow("float one") << call({f(1.0f)}) << "Op(1)";
    QTest::newRow("float 0.1") << call({f(0.1f)}) << "Op(0.100000001)";
    QTest::newRow("float 0.3") << call({f(0.3f)}) << "Op(0.300000012)";
    QTest::newRow("float 128/255") << call({f(128.0f / 255.0f)}) << "Op(0.501960814)";
    // The sign of zero is kept, so -0 and 0 give different lines.
    QTest::newRow("negative zero") << call({f(-0.0f)}) << "Op(-0)";
    // Small magnitudes switch to exponent form, with an exponent of at least two digits.
    QTest::newRow("1e-5") << call({f(1e-5f)}) << "Op(9.99999975e-06)";
    QTest::newRow("large float") << call({f(3e38f)}) << "Op(3.00000001e+38)";
    QTest::newRow("nan") << call({f(std::numeric_limits<float>::quiet_NaN())}) << "Op(nan)";
    // The explicit QVariant makes the inner list a single argument. Without it the braces could be
    // read as the argument list itself, giving Op() instead of Op([]).
    QTest::newRow("empty vector") << call({QVariant(QVariantList())}) << "Op([])";
    QTest::newRow("vector of names") << call({QVariant(QVariantList{QStringLiteral("Arm"), QStringLiteral("Leg")})})
                                     << "Op([\"Arm\", \"Leg\"])";
    QTest::newRow("vector of handles")
        << call({QVariantList{QVariant::fromValue<quint64>(7), QVariant::fromValue<quint64>(9)}, true})
        << "Op([7, 9], true)";
    QTest::newRow("empty map") << call({map({})}) << "Op({})";
    QTest::newRow("map") << call({map({{7, {0, 1, 2}}}), 2}) << "Op({7: [0, 1, 2]}, 2)";
    // Handles are sorted as numbers: 7, 10, then 0xFFFFFFFFFF, which is 1099511627775. Sorted as
    // text, 10 would come first. The last index is the largest a 32-bit element index can hold.
    QTest::newRow("map ordered by handle") << call({map({{10, {5}}, {7, {}}, {0xFFFFFFFFFFull, {4294967295u}}})})
                                           << "Op({7: [], 10: [5], 1099511627775: [4294967295]})";
    QTest::newRow("null") << call({QVariant()}) << "Op(null)";
}

void TestSimHost::toLineFormatting()
{
    QFETCH(sim::HostCall, call);
    QFETCH(QString, line);
    QCOMPARE(call.ToLine(), line);
}

void TestSimHost::extendedOutVectorGrowsGeometrically_data()
{
    // The test picks the operation by comparing this text, and its final else branch stands for
    // GetConformValues, so a further row needs a branch of its own.
    QTest::addColumn<QString>("operation");
    QTest::newRow("GetHideGroupNames") << QStringLiteral("GetHideGroupNames");
    QTest::newRow("GetObjectList") << QStringLiteral("GetObjectList");
    QTest::newRow("GetAvatarMeshes") << QStringLiteral("GetAvatarMeshes");
    QTest::newRow("GetConformValues") << QStringLiteral("GetConformValues");
}

// A caller that never empties its out-vector has it extended call after call; the vector grows as vectors do,
// so its elements move a few times in a thousand calls, not at every call.
void TestSimHost::extendedOutVectorGrowsGeometrically()
{
    QFETCH(QString, operation);
    // With 20 items per call, 1000 calls end at 20000 elements.
    constexpr int kCalls = 1000;
    constexpr std::size_t kEach = 20;
    sim::SimulatedHost host;
    // A record holds the vector before and after the call. Over 1000 calls that would add up to 20
    // million entries, which has nothing to do with what is measured here.
    host.journal().setEnabled(false);
    QStringList names;
    ZD::ObjectHandleList handles;
    for (std::size_t i = 0; i < kEach; ++i) {
        names.append(QStringLiteral("G%1").arg(i));
        // Handles 100 to 119 name no objects in this scene. The lists are handed out as they
        // stand, so that does not matter for their size.
        handles.push_back(100 + i);
    }
    host.scene.AddAvatar(7, names, handles);
    // A separate object, 8, carries the conform values, since avatar 7 only serves the group and
    // mesh reads.
    host.scene.AddMesh(8, std::vector<float>(kEach, 0.5f));
    host.scene.objectList = handles;

    ZD::WStringList namesOut;
    ZD::ObjectHandleList handlesOut;
    std::vector<float> valuesOut;
    const void* at = nullptr;
    int moves = 0;
    std::size_t size = 0;
    for (int i = 0; i < kCalls; ++i) {
        KR::Result result;
        const void* data = nullptr;
        if (operation == QLatin1String("GetHideGroupNames")) {
            result = host.GetHideGroupNames(7, namesOut);
            data = namesOut.data();
            size = namesOut.size();
        } else if (operation == QLatin1String("GetObjectList")) {
            result = host.GetObjectList(handlesOut, true);
            data = handlesOut.data();
            size = handlesOut.size();
        } else if (operation == QLatin1String("GetAvatarMeshes")) {
            result = host.GetAvatarMeshes(7, handlesOut);
            data = handlesOut.data();
            size = handlesOut.size();
        } else {
            result = host.GetConformValues(8, valuesOut);
            data = valuesOut.data();
            size = valuesOut.size();
        }
        QCOMPARE(result.code, KR::kOk);
        // A changed data address means the vector was reallocated. The first fill counts too,
        // because the address starts as null.
        if (data != at) {
            ++moves;
            at = data;
        }
    }
    // Checks that every call really appended; without growth a low number of moves would mean
    // nothing.
    QCOMPARE(size, kCalls * kEach);
    // With doubling, the capacity goes 20, 40, 80 up to 20480, which is eleven buffers. The limit
    // of 20 leaves room for libraries that grow by a smaller factor, while a reallocation per call
    // would give about 1000.
    QVERIFY2(moves <= 20, qPrintable(QStringLiteral("%1 moves in %2 calls").arg(moves).arg(kCalls)));
}

void TestSimHost::detailedLineIsCutAtItsLength_data()
{
    QTest::addColumn<sim::HostCall>("call");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("line");
    // The detailed line of this record is 34 characters long, the number that the rows below play
    // with.
    const sim::HostCall show{
        QStringLiteral("ShowHideGroup"), {QVariant::fromValue<quint64>(7), QStringLiteral("Arm"), true}, 0, {}};
    QTest::newRow("no limit") << show << -1 << QStringLiteral("ShowHideGroup(7, \"Arm\", true) -> 0");
    QTest::newRow("room to spare") << show << 100 << QStringLiteral("ShowHideGroup(7, \"Arm\", true) -> 0");
    // The limit is inclusive: a line of exactly 34 characters is not cut and gets no notice.
    QTest::newRow("exactly as long") << show << 34 << QStringLiteral("ShowHideGroup(7, \"Arm\", true) -> 0");
    // The first 20 characters are kept and the notice comes on top, so the text returned is longer
    // than the limit. The cut may fall inside a quoted name and leaves the quote open.
    QTest::newRow("cut in a name") << show << 20 << QStringLiteral("ShowHideGroup(7, \"Ar… (cut at 20 characters)");
    const QString huge(10'000'000, QLatin1Char('n'));
    // The text before the long name takes 42 characters, so 18 of its ten million remain up to the
    // limit of 60.
    QTest::newRow("a ten-million-character name")
        << sim::HostCall{QStringLiteral("GetHideGroupNames"),
                         {QVariant::fromValue<quint64>(7), QVariantList{}},
                         0,
                         QVariantList{QStringLiteral("Arm"), huge}}
        << 60
        << QStringLiteral("GetHideGroupNames(7, []) -> 0 => [\"Arm\", \"nnnnnnnnnnnnnnnnnn… (cut at 60 characters)");
    // Here the length comes from the number of entries, not from one long entry. The 33 characters
    // before the list and the 17 of the first three names make 50, so the cut falls right behind
    // "g2".
    QVariantList many;
    for (int i = 0; i < 200000; ++i)
        many.append(QStringLiteral("g%1").arg(i));
    QTest::newRow("two hundred thousand names")
        << sim::HostCall{QStringLiteral("GetHideGroupNames"),
                         {QVariant::fromValue<quint64>(9), QVariantList{}},
                         0,
                         many}
        << 50 << QStringLiteral("GetHideGroupNames(9, []) -> 0 => [\"g0\", \"g1\", \"g2\"… (cut at 50 characters)");
}

// The log pane's lines: what lies beyond the length is left out, and the line says so.
void TestSimHost::detailedLineIsCutAtItsLength()
{
    QFETCH(sim::HostCall, call);
    QFETCH(int, length);
    QFETCH(QString, line);
    // The length -1 in the first row means no limit.
    QCOMPARE(call.ToDetailedLine(length), line);
}

void TestSimHost::toJson_data()
{
    QTest::addColumn<HostAction>("action");
    QTest::addColumn<QByteArray>("json");

    // The lambda is wrapped in HostAction because the value streamed into a row must have the
    // exact type of the column. Object keys come out in alphabetical order: args, call, out,
    // result.
    QTest::newRow("result and out") << HostAction([](sim::SimulatedHost& h) {
        ZD::WStringList names;
        h.GetHideGroupNames(7, names);
    }) << QByteArray(R"({"args":[7,[]],"call":"GetHideGroupNames","out":["Arm","Leg_Semi"],"result":0})");
    // Absent parts are left out of the object and not written as null.
    QTest::newRow("no result, no out") << HostAction([](sim::SimulatedHost& h) { h.SetBackfaceVisible(false); })
                                       << QByteArray(R"({"args":[false],"call":"SetBackfaceVisible"})");
    QTest::newRow("handle result") << HostAction([](sim::SimulatedHost& h) { h.GetCurrentAvatar(0); })
                                   << QByteArray(R"({"args":[0],"call":"GetCurrentAvatar","result":7})");
    // The base is already in the list, so the answer gets the suffix 1. The quote inside the name
    // must be escaped in argument and result alike.
    QTest::newRow("string result and escapes")
        << HostAction([](sim::SimulatedHost& h) { h.GetUniqueName({u"a\"b"}, u"a\"b"); })
        << QByteArray(R"({"args":[["a\"b"],"a\"b"],"call":"GetUniqueName","result":"a\"b 1"})");
    // JSON keys are text and sort as text, so "11" stands before "7", the reverse of the numeric
    // order in ToLine.
    QTest::newRow("map") << HostAction([](sim::SimulatedHost& h) {
        h.SelectElements({{11, {0, 2}}, {7, {}}}, 2);
    }) << QByteArray(R"({"args":[{"11":[0,2],"7":[]},2],"call":"SelectElements","result":0})");
    // A null colour pointer is journaled as null. The call itself is refused with
    // sim::kInvalidArgument, and that negative code is kept as it is.
    QTest::newRow("null colour") << HostAction([](sim::SimulatedHost& h) { h.SetOverlayColor(3, nullptr); })
                                 << QByteArray(R"({"args":[3,null],"call":"SetOverlayColor","result":-2147024809})");
    // 4294967297 is 2^32 + 1 and would shrink to 1 if the handle passed through 32 bits. No such
    // object exists, so the result is 1, kNothingDone.
    QTest::newRow("handle above 32 bits")
        << HostAction([](sim::SimulatedHost& h) { h.ShowHideGroup(4294967297ull, u"", false); })
        << QByteArray(R"({"args":[4294967297,"",false],"call":"ShowHideGroup","result":1})");
}

void TestSimHost::toJson()
{
    QFETCH(HostAction, action);
    QFETCH(QByteArray, json);

    sim::SimulatedHost host;
    PrepareScene(host);
    action(host);
    QCOMPARE(host.journal().size(), std::size_t(1));
    const QJsonObject object = sim::Journal::ToJson(host.journal().calls().front());
    // Compared as compact bytes, so key order and number format are part of the expectation.
    QCOMPARE(QJsonDocument(object).toJson(QJsonDocument::Compact), json);
}

void TestSimHost::toJsonFloatsRoundTrip()
{
    sim::SimulatedHost host;
    // Apart from 1.0 or 0.5, most fractions have no exact float. These four would come back
    // changed if the text had too few digits.
    const float colour[4] = {128.0f / 255.0f, 0.1f, 1e-7f, 0.3f};
    host.SetOverlayColor(0, colour);
    host.SetTolerance(0.1f);

    // Goes all the way through text and back. JSON numbers are read as doubles, and since a double
    // holds every float exactly, the cast back must give the very same float.
    const QByteArray text =
        QJsonDocument(sim::Journal::ToJson(host.journal().calls().front())).toJson(QJsonDocument::Compact);
    const QJsonArray sent =
        QJsonDocument::fromJson(text).object().value(QStringLiteral("args")).toArray().at(1).toArray();
    QCOMPARE(sent.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(static_cast<float>(sent.at(i).toDouble()), colour[i]);

    const QJsonObject tolerance = sim::Journal::ToJson(host.journal().calls().back());
    // The expected number is 0.1f widened to double, which is not the double 0.1.
    QCOMPARE(tolerance.value(QStringLiteral("args")).toArray().at(0).toDouble(), static_cast<double>(0.1f));
    QVERIFY(!tolerance.contains(QStringLiteral("result")));
    QVERIFY(!tolerance.contains(QStringLiteral("out")));
}

// --- Overrides ---

void TestSimHost::resultOverrides_data()
{
    QTest::addColumn<QString>("operation");

    // Every operation that returns a KR::Result must have an action here.
    for (const QString& name : sim::SimulatedHost::ResultOperationNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestSimHost::resultOverrides()
{
    QFETCH(QString, operation);

    // Static so that the lambda without captures below can refer to it.
    static const float colour[4] = {1.0f, 0.0f, 0.0f, 0.3f};
    // Calls that would change the scene, an out-vector or emit a signal without the override.
    const std::map<QString, ResultAction> actions = {
        {QStringLiteral("GetHideGroupNames"),
         [](sim::SimulatedHost& h) {
             // The list starts with an entry to show whether the call touched it. If it did, the
             // action returns 12345 instead of the result, so the comparison with -7 fails under
             // the override. Without the override the list grows, 12345 comes back, and that
             // differs from -7 as expected.
             ZD::WStringList names = {u"Kept"};
             const KR::Result r = h.GetHideGroupNames(7, names);
             return names == ZD::WStringList{u"Kept"} ? r : KR::Result(12345);
         }},
        {QStringLiteral("GetObjectList"),
         [](sim::SimulatedHost& h) {
             ZD::ObjectHandleList objects;
             const KR::Result r = h.GetObjectList(objects, true);
             return objects.empty() ? r : KR::Result(12345);
         }},
        {QStringLiteral("GetAvatarMeshes"),
         [](sim::SimulatedHost& h) {
             ZD::ObjectHandleList meshes;
             const KR::Result r = h.GetAvatarMeshes(7, meshes);
             return meshes.empty() ? r : KR::Result(12345);
         }},
        {QStringLiteral("GetConformValues"),
         [](sim::SimulatedHost& h) {
             std::vector<float> values;
             const KR::Result r = h.GetConformValues(11, values);
             return values.empty() ? r : KR::Result(12345);
         }},
        {QStringLiteral("SetDialogMode"), [](sim::SimulatedHost& h) { return h.SetDialogMode(ZD::DM_HideMeshEdit); }},
        {QStringLiteral("RefreshDisplay"), [](sim::SimulatedHost& h) { return h.RefreshDisplay(0); }},
        {QStringLiteral("ShowHideGroup"), [](sim::SimulatedHost& h) { return h.ShowHideGroup(7, u"Arm", true); }},
        {QStringLiteral("GrowSelection"), [](sim::SimulatedHost& h) { return h.GrowSelection(); }},
        {QStringLiteral("ShrinkSelection"), [](sim::SimulatedHost& h) { return h.ShrinkSelection(); }},
        {QStringLiteral("MirrorSelection"), [](sim::SimulatedHost& h) { return h.MirrorSelection(); }},
        {QStringLiteral("SelectElements"),
         [](sim::SimulatedHost& h) {
             return h.SelectElements({{11, {0}}}, 2);
         }},
        {QStringLiteral("SetOverlayColor"), [](sim::SimulatedHost& h) { return h.SetOverlayColor(0, colour); }},
        {QStringLiteral("UndoRedoFirst"), [](sim::SimulatedHost& h) { return h.UndoRedoFirst(); }},
        {QStringLiteral("UndoRedoSecond"), [](sim::SimulatedHost& h) { return h.UndoRedoSecond(); }},
        {QStringLiteral("UndoRedoFourth"), [](sim::SimulatedHost& h) { return h.UndoRedoFourth(0); }},
        {QStringLiteral("SetHideGroup"), [](sim::SimulatedHost& h) { return h.SetHideGroup(u"New", false, false); }},
        {QStringLiteral("RemoveHideGroup"),
         [](sim::SimulatedHost& h) { return h.RemoveHideGroup(7, u"Arm", true, true); }},
        {QStringLiteral("BeginHideMeshEdit"), [](sim::SimulatedHost& h) { return h.BeginHideMeshEdit(); }},
        {QStringLiteral("EndHideMeshEdit"), [](sim::SimulatedHost& h) { return h.EndHideMeshEdit(9); }},
        {QStringLiteral("PrepareHideMeshDisplay"),
         [](sim::SimulatedHost& h) { return h.PrepareHideMeshDisplay(7, false); }},
        {QStringLiteral("ApplyHideMeshDisplay"), [](sim::SimulatedHost& h) { return h.ApplyHideMeshDisplay(7, true); }},
    };
    // The rows come from ResultOperationNames(), so an operation added there without an action in
    // this map fails here by name.
    const auto found = actions.find(operation);
    QVERIFY2(found != actions.end(), "no action for this operation in the test");

    sim::SimulatedHost host;
    PrepareScene(host);
    // Gives the selection tools something to change. Mesh 11 has three values, so from {0} growing
    // gives {0, 1}, shrinking gives nothing and mirroring gives {2}.
    host.scene.pick = {{11, {0}}};
    // EndHideMeshEdit clears this flag, so it has to be set beforehand for that operation to leave
    // a mark in the text.
    host.scene.hideMeshEditing = true;
    // Taken after all direct writes to the scene; any later difference comes from the operation.
    const QString before = Describe(host.scene);
    SignalCounter signalCounter(host.eventSender());

    QVERIFY(host.SetResultOverride(operation, -7));
    QCOMPARE(found->second(host).code, -7);
    // Under an override the operation has no effect at all: even its call counter, which is part
    // of this text, stays the same.
    QCOMPARE(Describe(host.scene), before);
    QCOMPARE(signalCounter.total(), 0);
    // Lets a signal that was queued instead of emitted directly arrive before the second count.
    QCoreApplication::processEvents();
    QCOMPARE(signalCounter.total(), 0);
    // An overridden call is still recorded, with the forced code as its result, so a log shows
    // what the caller was told.
    QCOMPARE(host.journal().size(), std::size_t(1));
    QCOMPARE(host.journal().calls().front().name, operation);
    QCOMPARE(host.journal().calls().front().result, QVariant(-7));

    // Without the override the same call acts again.
    host.ClearOverrides();
    QVERIFY(found->second(host).code != -7);
    // GetHideGroupNames, for one, leaves the scene alone and emits nothing. Its effect shows in
    // the record: the out value differs from argument 1, the vector as it came in.
    QVERIFY(Describe(host.scene) != before || signalCounter.total() > 0 ||
            host.journal().calls().back().out != host.journal().calls().back().args.value(1));
}

// A read that writes its out-vector and then fails.
void TestSimHost::filledResultOverride_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<ResultAction>("read");
    QTest::addColumn<QString>("line");

    // The first entry stays in front in the out value: the failing read appends like a successful
    // one and only the code differs.
    QTest::newRow("GetHideGroupNames")
        << QStringLiteral("GetHideGroupNames") << ResultAction([](sim::SimulatedHost& h) {
               ZD::WStringList names = {u"Kept"};
               return h.GetHideGroupNames(7, names);
           })
        << QStringLiteral("GetHideGroupNames(7, [\"Kept\"]) -> -7 => [\"Kept\", \"Arm\", \"Leg_Semi\"]");
    QTest::newRow("GetObjectList") << QStringLiteral("GetObjectList") << ResultAction([](sim::SimulatedHost& h) {
        ZD::ObjectHandleList objects;
        return h.GetObjectList(objects, true);
    }) << QStringLiteral("GetObjectList([], true) -> -7 => [7, 9]");
    QTest::newRow("GetAvatarMeshes") << QStringLiteral("GetAvatarMeshes") << ResultAction([](sim::SimulatedHost& h) {
        ZD::ObjectHandleList meshes = {5};
        return h.GetAvatarMeshes(7, meshes);
    }) << QStringLiteral("GetAvatarMeshes(7, [5]) -> -7 => [5, 11, 12]");
    // An unknown avatar has nothing to append, yet the forced code is still returned.
    QTest::newRow("GetAvatarMeshes of an unknown avatar")
        << QStringLiteral("GetAvatarMeshes") << ResultAction([](sim::SimulatedHost& h) {
               ZD::ObjectHandleList meshes;
               return h.GetAvatarMeshes(99, meshes);
           })
        << QStringLiteral("GetAvatarMeshes(99, []) -> -7 => []");
    // Mesh 12 has the single value 1.
    QTest::newRow("GetConformValues") << QStringLiteral("GetConformValues") << ResultAction([](sim::SimulatedHost& h) {
        std::vector<float> values;
        return h.GetConformValues(12, values);
    }) << QStringLiteral("GetConformValues(12, []) -> -7 => [1]");
}

void TestSimHost::filledResultOverride()
{
    QFETCH(QString, operation);
    QFETCH(ResultAction, read);
    QFETCH(QString, line);

    sim::SimulatedHost host;
    PrepareScene(host);
    const QString before = Describe(host.scene);
    SignalCounter signalCounter(host.eventSender());

    // This kind of override lets the read do its work and replaces only the returned code, unlike
    // SetResultOverride, which suppresses the work too.
    QVERIFY(host.SetFilledResultOverride(operation, -7));
    QCOMPARE(read(host).code, -7);
    QCOMPARE(host.journal().calls().back().ToDetailedLine(), line);
    QCOMPARE(Describe(host.scene), before);
    QCOMPARE(signalCounter.total(), 0);

    // A plain override of the same operation takes its place: nothing written.
    QVERIFY(host.SetResultOverride(operation, -3));
    // The return value is not needed, since the record checked below contains it.
    read(host);
    const sim::HostCall& plain = host.journal().calls().back();
    QCOMPARE(plain.result, QVariant(-3));
    // GetObjectList takes its vector as the first argument, the other three reads as the second.
    const int vectorArg = plain.name == QLatin1String("GetObjectList") ? 0 : 1;
    // The out value is recorded even though nothing was written, and equals the vector as it came
    // in.
    QCOMPARE(plain.out, plain.args.value(vectorArg));

    host.ClearResultOverride(operation);
    // With the override gone the read succeeds in every row; the unknown avatar also gives 0,
    // because a read that finds nothing is not an error.
    QCOMPARE(read(host).code, 0);
}

void TestSimHost::overridesOnlyForResultOperations()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // These operations return nothing or something other than a KR::Result, so there is no code to
    // force. The setter reports this with false, the same answer as for an unknown name.
    for (const char* name : {"GetCurrentAvatar", "GetDialogMode", "GetUniqueName", "IsPlaying", "GetSelectedObject",
                             "IsBackfaceVisible", "SetBackfaceVisible", "SetTolerance", "NoSuchOperation"})
        QVERIFY2(!host.SetResultOverride(QLatin1String(name), -1), name);
    // Only the reads that fill an out-vector can fail after writing it.
    for (const QString& name : sim::SimulatedHost::OperationNames()) {
        const bool fills = name == QLatin1String("GetHideGroupNames") || name == QLatin1String("GetObjectList") ||
                           name == QLatin1String("GetAvatarMeshes") || name == QLatin1String("GetConformValues");
        // The call has a side effect: the four reads that accept it now carry an override, which
        // is why ClearOverrides follows below.
        QVERIFY2(host.SetFilledResultOverride(name, -1) == fills, qPrintable(name));
    }
    QVERIFY(!host.SetFilledResultOverride(QStringLiteral("NoSuchOperation"), -1));
    host.ClearOverrides();
    // The refused override of GetCurrentAvatar has left no trace; the real handle is returned.
    QCOMPARE(host.GetCurrentAvatar(0), ZD::ObjectHandle(7));

    // Two overrides at once, to show that clearing one by name leaves the other in force.
    QVERIFY(host.SetResultOverride(QStringLiteral("RefreshDisplay"), 5));
    QVERIFY(host.SetResultOverride(QStringLiteral("GrowSelection"), -3));
    host.ClearResultOverride(QStringLiteral("RefreshDisplay"));
    QCOMPARE(host.RefreshDisplay(0).code, 0);
    QCOMPARE(host.GrowSelection().code, -3);
}

void TestSimHost::uniqueNameAnswer()
{
    sim::SimulatedHost host;
    // The fixed answer is given although the name is in the list, so a test can see how a caller
    // copes with a host that answers with a name already in use.
    host.SetUniqueNameAnswer(ZD::WString(u"Taken"));
    QVERIFY(host.GetUniqueName({u"Taken"}, u"Base") == u"Taken");
    // nullopt takes the fixed answer away and brings back the real search.
    host.SetUniqueNameAnswer(std::nullopt);
    QVERIFY(host.GetUniqueName({u"Taken"}, u"Base") == u"Base");
    // An empty string is an answer in its own right and is returned, which is why the setter takes
    // an optional and not a plain string.
    host.SetUniqueNameAnswer(ZD::WString());
    QVERIFY(host.GetUniqueName({}, u"Base").empty());
    // ClearOverrides also drops the fixed answer, not only result overrides.
    host.ClearOverrides();
    QVERIFY(host.GetUniqueName({}, u"Base") == u"Base");
    // The fixed answer is journaled like a real one, with the arguments as passed.
    QCOMPARE(host.journal().lines().first(), QStringLiteral("GetUniqueName([\"Taken\"], \"Base\")"));
    QCOMPARE(host.journal().calls().front().result, QVariant(QStringLiteral("Taken")));
}

void TestSimHost::uniqueName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free") << QStringList{"Arm", "Leg"} << "New custom group"
                          << "New custom group";
    QTest::newRow("empty list") << QStringList{} << "New custom group"
                                << "New custom group";
    QTest::newRow("taken") << QStringList{"New custom group"} << "New custom group"
                           << "New custom group 1";
    // Numbers are tried upwards from 1 and the first gap wins: 1 is taken, 2 is free, and the 3 in
    // use does not matter.
    QTest::newRow("first free number") << QStringList{"New custom group", "New custom group 1", "New custom group 3"}
                                       << "New custom group"
                                       << "New custom group 2";
    // Names that differ only in case are different names, so the base is free here.
    QTest::newRow("case-sensitive") << QStringList{"new custom group"} << "New custom group"
                                    << "New custom group";
    QTest::newRow("duplicates in list") << QStringList{"Arm", "Arm"} << "Arm"
                                        << "Arm 1";
    // An empty base gets no special treatment: the suffix is a space and the number, so the answer
    // is " 1".
    QTest::newRow("empty base taken") << QStringList{""} << ""
                                      << " 1";
}

void TestSimHost::uniqueName()
{
    QFETCH(QStringList, names);
    QFETCH(QString, base);
    QFETCH(QString, expected);

    ZD::WStringList wide;
    for (const QString& name : names)
        wide.push_back(ZD::ToWString(name));
    sim::SimulatedHost host;
    const ZD::WString answer = host.GetUniqueName(wide, ZD::ToWString(base));
    QCOMPARE(ZD::ToQString(answer), expected);
    // Guards the rows themselves: an expected name that is in the list would contradict the
    // purpose of the call.
    QVERIFY(!names.contains(expected));
}

// --- Scene behaviour ---

void TestSimHost::outVectorsAreExtended()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    ZD::WStringList names = {u"Earlier"};
    host.GetHideGroupNames(7, names);
    // The second read repeats the names, so the host neither clears the vector nor looks for
    // entries that are already there.
    host.GetHideGroupNames(7, names);
    // The extra parentheses keep the commas of the braced list from being taken as separators of
    // macro arguments.
    QVERIFY((names == ZD::WStringList{u"Earlier", u"Arm", u"Leg_Semi", u"Arm", u"Leg_Semi"}));

    // Two different reads share one list: first the objects 7 and 9, then the meshes 11 and 12 are
    // placed behind the 1.
    ZD::ObjectHandleList handles = {1};
    host.GetObjectList(handles, true);
    host.GetAvatarMeshes(7, handles);
    QVERIFY((handles == ZD::ObjectHandleList{1, 7, 9, 11, 12}));

    std::vector<float> values = {-1.0f};
    host.GetConformValues(12, values);
    QVERIFY((values == std::vector<float>{-1.0f, 1.0f}));
}

using VectorRead = std::function<std::pair<const void*, std::size_t>(sim::SimulatedHost&)>;
// Its argument list of template types is hidden behind the alias, because a comma in the macro
// argument would split it.
Q_DECLARE_METATYPE(VectorRead)

void TestSimHost::extendedOutVectorsGrowGeometrically_data()
{
    QTest::addColumn<VectorRead>("read"); // one more read into the same vector: its data and size after it
    // What the prepared scene holds for each read: two groups, two listed objects, two meshes, and
    // three conform values on mesh 11.
    QTest::addColumn<int>("perRead");
    // The module extends its default names on every FileLoaded; the other reads take the same road.
    QTest::newRow("GetHideGroupNames") << VectorRead([names =
                                                          std::make_shared<ZD::WStringList>()](sim::SimulatedHost& h) {
        // The vector is held by a shared pointer because std::function copies its lambda: the copy
        // in the table and the one fetched by the test then extend the same vector. It also allows
        // writing without a mutable lambda.
        h.GetHideGroupNames(7, *names);
        return std::make_pair(static_cast<const void*>(names->data()), names->size());
    }) << 2;
    QTest::newRow("GetObjectList") << VectorRead([objects =
                                                      std::make_shared<ZD::ObjectHandleList>()](sim::SimulatedHost& h) {
        h.GetObjectList(*objects, true);
        return std::make_pair(static_cast<const void*>(objects->data()), objects->size());
    }) << 2;
    QTest::newRow("GetAvatarMeshes") << VectorRead([meshes = std::make_shared<ZD::ObjectHandleList>()](
                                                       sim::SimulatedHost& h) {
        h.GetAvatarMeshes(7, *meshes);
        return std::make_pair(static_cast<const void*>(meshes->data()), meshes->size());
    }) << 2;
    QTest::newRow("GetConformValues") << VectorRead([values = std::make_shared<std::vector<float>>()](
                                                        sim::SimulatedHost& h) {
        h.GetConformValues(11, *values);
        return std::make_pair(static_cast<const void*>(values->data()), values->size());
    }) << 3;
}

// Ten thousand reads into one vector move it a few dozen times, not once a read: an exact reserve per read
// would copy the whole vector every time.
void TestSimHost::extendedOutVectorsGrowGeometrically()
{
    QFETCH(VectorRead, read);
    QFETCH(int, perRead);
    sim::SimulatedHost host;
    PrepareScene(host);
    // Recording the growing vector before and after each of 10000 reads would dominate time and
    // memory.
    host.journal().setEnabled(false);
    const void* data = nullptr;
    int moves = 0;
    std::size_t size = 0;
    for (int i = 0; i < 10000; ++i) {
        const auto after = read(host);
        // The first read counts as a move, since the address starts as null.
        if (after.first != data)
            ++moves;
        data = after.first;
        size = after.second;
    }
    // Confirms that no read was skipped, so the number of moves belongs to the full size.
    QCOMPARE(size, static_cast<std::size_t>(10000 * perRead));
    // Growing from 2 to 20000 by doubling takes 15 buffers. The limit of 40 allows a smaller
    // growth factor, but is far below the 10000 moves of a reallocation per read.
    QVERIFY2(moves <= 40, qPrintable(QStringLiteral("moved %1 times").arg(moves)));
}

void TestSimHost::newGroup()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // The two flags of SetHideGroup choose the action, as these tests show: (false, false) adds a
    // new empty group, (true, true) stores the pick in the group, (false, true) finishes a rename,
    // and (true, false) does nothing.
    QCOMPARE(host.SetHideGroup(u"New custom group", false, false).code, KR::kOk);
    QCOMPARE(GroupNames(host, 7), (QStringList{"Arm", "Leg_Semi", "New custom group"}));
    // Already there: nothing done, no duplicate.
    QCOMPARE(host.SetHideGroup(u"Arm", false, false).code, KR::kNothingDone);
    QCOMPARE(GroupNames(host, 7), (QStringList{"Arm", "Leg_Semi", "New custom group"}));
    // The refused second creation of Arm has not emptied it.
    QCOMPARE(Indices(*host.scene.GroupElements(7, "Arm")), (QList<uint>{1, 2}));

    // Without a current avatar nothing changes.
    host.scene.currentAvatar = 0;
    QCOMPARE(host.SetHideGroup(u"Other", false, false).code, KR::kNoCurrentAvatar);
    // A current avatar that names no object is treated like none, and the check comes before the
    // flags are looked at.
    host.scene.currentAvatar = 12345;
    QCOMPARE(host.SetHideGroup(u"Other", true, true).code, KR::kNoCurrentAvatar);
    QCOMPARE(GroupNames(host, 7), (QStringList{"Arm", "Leg_Semi", "New custom group"}));
    // (true, false) means nothing.
    host.scene.currentAvatar = 7;
    QCOMPARE(host.SetHideGroup(u"Other", true, false).code, KR::kNothingDone);
    QCOMPARE(GroupNames(host, 7).size(), 3);
}

void TestSimHost::assignGroup()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // The pick spans two meshes, but a group holds bare indices: {5, 1} and {2, 9} become {1, 2,
    // 5, 9}, and which mesh they came from is not kept. The pick replaces the old elements, as the
    // empty pick at the end shows.
    host.scene.pick = {{11, {5, 1}}, {12, {2, 9}}};
    QCOMPARE(host.SetHideGroup(u"Arm", true, true).code, KR::kOk);
    QCOMPARE(Indices(*host.scene.GroupElements(7, "Arm")), (QList<uint>{1, 2, 5, 9}));
    // A group that is not there yet is added with the pick.
    host.scene.pick = {{11, {4}}};
    QCOMPARE(host.SetHideGroup(u"Neck", true, true).code, KR::kOk);
    // A new group goes to the end of the list.
    QCOMPARE(GroupNames(host, 7), (QStringList{"Arm", "Leg_Semi", "Neck"}));
    QCOMPARE(Indices(*host.scene.GroupElements(7, "Neck")), (QList<uint>{4}));
    // An empty pick empties the group.
    host.scene.pick.clear();
    host.SetHideGroup(u"Arm", true, true);
    QVERIFY(host.scene.GroupElements(7, "Arm")->empty());
}

void TestSimHost::renameKeepsElementsAndPlace()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // A third group puts Leg_Semi in the middle, so that keeping its place can be told from adding
    // at the end.
    host.scene.objects[7].hideGroups.push_back({u"Neck", {8}});

    // What the panel sends for a finished rename of Leg_Semi to Knee_Semi.
    host.ShowHideGroup(7, u"Leg_Semi", false);
    // With (false, false) the removal is the first half of a rename: the group disappears at once,
    // but the host remembers its elements and its position for the next SetHideGroup with (false,
    // true).
    QCOMPARE(host.RemoveHideGroup(7, u"Leg_Semi", false, false).code, KR::kOk);
    QCOMPARE(GroupNames(host, 7), (QStringList{"Arm", "Neck"}));
    QCOMPARE(host.SetHideGroup(u"Knee_Semi", false, true).code, KR::kOk);
    // The new name stands where the old one was, between Arm and Neck, and has taken over element
    // 3.
    QCOMPARE(GroupNames(host, 7), (QStringList{"Arm", "Knee_Semi", "Neck"}));
    QCOMPARE(Indices(*host.scene.GroupElements(7, "Knee_Semi")), (QList<uint>{3}));

    // Renaming to the same name keeps everything.
    host.RemoveHideGroup(7, u"Arm", false, false);
    host.SetHideGroup(u"Arm", false, true);
    QCOMPARE(GroupNames(host, 7), (QStringList{"Arm", "Knee_Semi", "Neck"}));
    QCOMPARE(Indices(*host.scene.GroupElements(7, "Arm")), (QList<uint>{1, 2}));

    // The removed elements are used once.
    host.SetHideGroup(u"Later", false, true);
    // Nothing is remembered any more, so Later is added at the end and stays empty.
    QCOMPARE(GroupNames(host, 7), (QStringList{"Arm", "Knee_Semi", "Neck", "Later"}));
    QVERIFY(host.scene.GroupElements(7, "Later")->empty());
}

void TestSimHost::renameIntoExistingGroupMerges()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // Element 3 of Leg_Semi is now waiting to be taken over.
    host.RemoveHideGroup(7, u"Leg_Semi", false, false);
    host.SetHideGroup(u"Arm", false, true);
    // The target exists already, so no second Arm is made; element 3 joins its {1, 2}.
    QCOMPARE(GroupNames(host, 7), QStringList{"Arm"});
    QCOMPARE(Indices(*host.scene.GroupElements(7, "Arm")), (QList<uint>{1, 2, 3}));
}

void TestSimHost::renameWithoutRemovalAddsEmptyGroup()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // A removal of an absent group leaves nothing to take over.
    host.RemoveHideGroup(7, u"Arm", false, false);
    // This failed removal also discards what the removal of Arm had left behind. Otherwise Fresh
    // would receive elements 1 and 2.
    QCOMPARE(host.RemoveHideGroup(7, u"Missing", false, false).code, KR::kNothingDone);
    host.SetHideGroup(u"Fresh", false, true);
    QCOMPARE(GroupNames(host, 7), (QStringList{"Leg_Semi", "Fresh"}));
    QVERIFY(host.scene.GroupElements(7, "Fresh")->empty());
    // A delete is not a rename.
    host.RemoveHideGroup(7, u"Leg_Semi", true, true);
    host.SetHideGroup(u"Other", false, true);
    QVERIFY(host.scene.GroupElements(7, "Other")->empty());
}

void TestSimHost::deleteGroup()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // The prop gets a group of the same name, to show that the handle decides whose group is
    // deleted.
    host.scene.objects[9].hideGroups = {{u"Arm", {}}};
    QCOMPARE(host.RemoveHideGroup(7, u"Arm", true, true).code, KR::kOk);
    QCOMPARE(GroupNames(host, 7), QStringList{"Leg_Semi"});
    // Only that object's group goes.
    QCOMPARE(GroupNames(host, 9), QStringList{"Arm"});
    QCOMPARE(host.RemoveHideGroup(7, u"Arm", true, true).code, KR::kNothingDone);
    // Group names are compared with regard to case, so leg_semi does not match Leg_Semi.
    QCOMPARE(host.RemoveHideGroup(7, u"leg_semi", true, true).code, KR::kNothingDone);
    QCOMPARE(GroupNames(host, 7), QStringList{"Leg_Semi"});
    // With duplicates the first one goes.
    host.scene.objects[7].hideGroups = {{u"A", {1}}, {u"A", {2}}};
    host.RemoveHideGroup(7, u"A", true, true);
    // The lookup now finds the second A, recognisable by its element 2.
    QCOMPARE(Indices(*host.scene.GroupElements(7, "A")), QList<uint>{2});
}

void TestSimHost::showHideGroupRecordsShownGroup()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // A null string means that no group was ever shown for this object.
    QVERIFY(host.scene.ShownGroup(9).isNull());
    host.ShowHideGroup(9, u"Arm", true);
    // The name is recorded although the last argument is false and object 7 has no group called
    // Arm_Semi; the name is not checked against the groups.
    host.ShowHideGroup(7, u"Arm_Semi", false);
    QCOMPARE(host.scene.ShownGroup(9), QStringLiteral("Arm"));
    QCOMPARE(host.scene.ShownGroup(7), QStringLiteral("Arm_Semi"));
    host.ShowHideGroup(9, u"", true);
    // An empty name is recorded as an empty but not null string, so it stays distinct from "never
    // shown". QCOMPARE alone would not tell them apart.
    QVERIFY(!host.scene.ShownGroup(9).isNull());
    QCOMPARE(host.scene.ShownGroup(9), QString(""));
}

void TestSimHost::selectionTools_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("columns"); // 0: no grid
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("values"); // conform values of the mesh; -1: the pick is on an unknown object
    QTest::addColumn<QList<uint>>("before");
    QTest::addColumn<QList<uint>>("after");

    // Without a grid the elements form a strip, in which the neighbours of i are i - 1 and i + 1.
    // Here 0 adds 1, and 5 adds 4 and 6.
    QTest::newRow("grow row") << "Grow" << 0 << 0 << 10 << QList<uint>{0, 5} << QList<uint>{0, 1, 4, 5, 6};
    // With ten values the last index is 9, so no 10 is added.
    QTest::newRow("grow row end") << "Grow" << 0 << 0 << 10 << QList<uint>{9} << QList<uint>{8, 9};
    QTest::newRow("grow joins runs") << "Grow" << 0 << 0 << 10 << QList<uint>{2, 4} << QList<uint>{1, 2, 3, 4, 5};
    // If the size of the mesh is not known there is a lower limit at 0, but no upper one.
    QTest::newRow("grow unknown size") << "Grow" << 0 << 0 << -1 << QList<uint>{0, 7} << QList<uint>{0, 1, 6, 7, 8};
    // The largest 32-bit index must not wrap round to 0 when its upper neighbour is formed.
    QTest::newRow("grow largest index") << "Grow" << 0 << 0 << -1 << QList<uint>{4294967295u}
                                        << QList<uint>{4294967294u, 4294967295u};
    QTest::newRow("grow empty") << "Grow" << 0 << 0 << 10 << QList<uint>{} << QList<uint>{};
    // An element stays only if both neighbours are in the pick: the run 1 to 4 keeps 2 and 3, and
    // the lone 7 goes.
    QTest::newRow("shrink row") << "Shrink" << 0 << 0 << 10 << QList<uint>{1, 2, 3, 4, 7} << QList<uint>{2, 3};
    // The end of the strip counts as an open side, so 0 is removed, and a run of two has no inner
    // element.
    QTest::newRow("shrink short runs vanish") << "Shrink" << 0 << 0 << 10 << QList<uint>{0, 3, 4} << QList<uint>{};
    // With ten values, index i goes to 9 - i: 0 to 9, 1 to 8 and 9 to 0.
    QTest::newRow("mirror row") << "Mirror" << 0 << 0 << 10 << QList<uint>{0, 1, 9} << QList<uint>{0, 8, 9};
    // 15 lies beyond the ten values and has no counterpart, so it is kept where it is while 2
    // moves to 7.
    QTest::newRow("mirror keeps outside") << "Mirror" << 0 << 0 << 10 << QList<uint>{2, 15} << QList<uint>{7, 15};
    // Without a known size there is no middle to mirror about, and the pick stays as it was.
    QTest::newRow("mirror unknown size") << "Mirror" << 0 << 0 << -1 << QList<uint>{2, 5} << QList<uint>{2, 5};
    // In a grid the index is row * columns + column, and the neighbours are the four that share a
    // side. The 4 in the centre of 3 by 3 adds 1, 3, 5 and 7, not the corners.
    QTest::newRow("grow grid") << "Grow" << 3 << 3 << 0 << QList<uint>{4} << QList<uint>{1, 3, 4, 5, 7};
    // 2 is the end of the first row. Its neighbours are 1 and 5; index 3 follows in number but
    // lies in the next row.
    QTest::newRow("grow grid corner") << "Grow" << 3 << 3 << 0 << QList<uint>{2} << QList<uint>{1, 2, 5};
    QTest::newRow("shrink grid") << "Shrink" << 3 << 3 << 0 << QList<uint>{0, 1, 2, 3, 4, 5, 6, 7, 8} << QList<uint>{4};
    // The centre keeps its place without the corners being picked, since only the four side
    // neighbours are asked for.
    QTest::newRow("shrink grid cross") << "Shrink" << 3 << 3 << 0 << QList<uint>{1, 3, 4, 5, 7} << QList<uint>{4};
    // All four elements touch the border or an unpicked neighbour, so none remains; 4 lacks 5 and
    // 7.
    QTest::newRow("shrink grid open side") << "Shrink" << 3 << 3 << 0 << QList<uint>{0, 1, 3, 4} << QList<uint>{};
    // Columns are swapped within a row: 0 goes to 2, 5 to 3, and the middle column stays. 11 is
    // outside the nine cells and is kept.
    QTest::newRow("mirror grid") << "Mirror" << 3 << 3 << 0 << QList<uint>{0, 4, 5, 11} << QList<uint>{2, 3, 4, 11};
}

void TestSimHost::selectionTools()
{
    QFETCH(QString, tool);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, values);
    QFETCH(QList<uint>, before);
    QFETCH(QList<uint>, after);

    sim::SimulatedHost host;
    // 999 is not added to the scene, which is how the rows with -1 get a mesh of unknown size.
    const ZD::ObjectHandle mesh = values < 0 ? 999 : 11;
    if (values >= 0) {
        // The grid rows pass 0 values, so there the extent comes from the grid alone.
        sim::SceneObject& object = host.scene.AddMesh(11, std::vector<float>(static_cast<std::size_t>(values), 0.5f));
        if (columns > 0)
            object.grid = sim::ElementGrid{static_cast<std::uint32_t>(columns), static_cast<std::uint32_t>(rows)};
    }
    host.scene.pick = {{mesh, ToSet(before)}};
    KR::Result result;
    if (tool == QLatin1String("Grow"))
        result = host.GrowSelection();
    else if (tool == QLatin1String("Shrink"))
        result = host.ShrinkSelection();
    else
        result = host.MirrorSelection();
    QCOMPARE(result.code, KR::kOk);
    // The tool must work on the entry in place: no entry for another mesh appears, and one whose
    // set became empty is kept.
    QCOMPARE(host.scene.pick.size(), std::size_t(1));
    QCOMPARE(Indices(host.scene.pick.at(mesh)), after);
    QCOMPARE(host.journal().lines(), QStringList{tool + QStringLiteral("Selection()")});
}

void TestSimHost::selectElementsReplacesPick()
{
    sim::SimulatedHost host;
    PrepareScene(host);
    // The old pick is on another mesh, so a host that merged instead of replacing would be left
    // with two entries.
    host.scene.pick = {{12, {1}}};
    const ZD::ElementSelectionMap picked = {{11, {0, 2}}};
    QCOMPARE(host.SelectElements(picked, 2).code, KR::kOk);
    QVERIFY(host.scene.pick == picked);
    // An empty map is the way to clear the pick.
    host.SelectElements({}, 7);
    QVERIFY(host.scene.pick.empty());
    QCOMPARE(host.journal().lines(),
             (QStringList{QStringLiteral("SelectElements({11: [0, 2]}, 2)"), QStringLiteral("SelectElements({}, 7)")}));
}

void TestSimHost::largePickIsJournaledInFullAndAbbreviatedInLines()
{
    sim::SimulatedHost host;
    ZD::ElementSelectionMap big;
    ZD::ElementIndexSet& set = big[11];
    // Even indices from 0 to 2998, 1500 of them, which gives the full text a recognisable start
    // and end.
    for (ZD::ElementIndex i = 0; i < 1500; ++i)
        set.insert(i * 2);
    big[12] = {1};
    host.SelectElements(big, 2);

    const sim::HostCall& call = host.journal().calls().front();
    const sim::ElementMapValue recorded = call.args.at(0).value<sim::ElementMapValue>();
    QVERIFY(recorded.map() == big);
    // Counts over all meshes: 1500 and 1.
    QCOMPARE(recorded.indexCount(), std::size_t(1501));
    // The default line abbreviates a large map as a whole, so even the single index of mesh 12 is
    // written as a count. The record itself stays complete.
    QCOMPARE(call.ToLine(), QStringLiteral("SelectElements({11: <1500 indices>, 12: <1 indices>}, 2)"));
    // The argument -1 turns the abbreviation off.
    const QString full = call.ToLine(-1);
    QVERIFY(full.startsWith(QStringLiteral("SelectElements({11: [0, 2, 4, ")));
    QVERIFY(full.endsWith(QStringLiteral(", 2996, 2998], 12: [1]}, 2)")));

    // Conform values beyond the compact size stay complete as well.
    host.scene.AddMesh(11, std::vector<float>(2000, 0.25f));
    std::vector<float> values;
    host.GetConformValues(11, values);
    const sim::HostCall& conform = host.journal().calls().back();
    // A large float vector is recorded in a type of its own instead of a list with one QVariant
    // per number; toList() still gives every value.
    QCOMPARE(conform.out.userType(), qMetaTypeId<sim::FloatVectorValue>());
    QCOMPARE(conform.out.toList().size(), 2000);
    QCOMPARE(conform.out.toList().at(1999).value<float>(), 0.25f);
    QCOMPARE(conform.ToDetailedLine(), QStringLiteral("GetConformValues(11, []) -> 0 => <2000 values>"));
}

void TestSimHost::overlayColorAndSettings()
{
    sim::SimulatedHost host;
    const float red[4] = {128.0f / 255.0f, 0.0f, 1.0f, 0.3f};
    // Without a colour set there is nothing to return, which differs from a colour of zeros.
    QVERIFY(!host.scene.OverlayColor(0));
    QCOMPARE(host.SetOverlayColor(0, red).code, KR::kOk);
    QVERIFY((host.scene.overlayColors.at(0) == std::array<float, 4>{128.0f / 255.0f, 0.0f, 1.0f, 0.3f}));
    QVERIFY(host.scene.OverlayColor(0) && *host.scene.OverlayColor(0) == host.scene.overlayColors.at(0));
    // The null pointer is refused before anything is stored, so slot 3 gets no entry.
    QCOMPARE(host.SetOverlayColor(3, nullptr).code, sim::kInvalidArgument);
    QCOMPARE(host.scene.overlayColors.count(3), std::size_t(0));
    QVERIFY(!host.scene.OverlayColor(3));
    // The slot the host draws each kind of object's pick in.
    QCOMPARE(sim::OverlaySlotFor(sim::ObjectKind::Cloth), 0);
    for (const sim::ObjectKind kind : {sim::ObjectKind::Avatar, sim::ObjectKind::Mesh, sim::ObjectKind::Prop})
        QCOMPARE(sim::OverlaySlotFor(kind), 3);
    QCOMPARE(host.journal().lines().last(), QStringLiteral("SetOverlayColor(3, null)"));

    QVERIFY(host.IsBackfaceVisible());
    host.SetBackfaceVisible(false);
    QVERIFY(!host.IsBackfaceVisible());
    host.SetTolerance(0.25f);
    QCOMPARE(host.scene.tolerance, 0.25f);
    host.UndoRedoFirst();
    // Called twice so that the three undo counters end with different numbers where it matters; a
    // mix-up between First and Second would show.
    host.UndoRedoSecond();
    host.UndoRedoSecond();
    host.UndoRedoFourth(0);
    QCOMPARE(host.scene.counters.undoRedoFirst, 1);
    QCOMPARE(host.scene.counters.undoRedoSecond, 2);
    QCOMPARE(host.scene.counters.undoRedoFourth, 1);

    host.BeginHideMeshEdit();
    QVERIFY(host.scene.hideMeshEditing);
    // Ending with handle 0 still leaves the edit state, although 0 names no object.
    host.EndHideMeshEdit(0);
    QVERIFY(!host.scene.hideMeshEditing);
    QCOMPARE(host.scene.lastEndHideMeshEditObject, ZD::ObjectHandle(0));
}

// --- Dialog mode and host events ---

void TestSimHost::setDialogModeAnnouncesImmediately()
{
    sim::SimulatedHost host;
    QList<int> announced;
    QStringList journalAtAnnouncement;
    ZD::EDialogMode modeSeen = ZD::DM_None;
    // The slot runs inside SetDialogMode and calls back into the host, as a real listener may. The
    // lambda notes the journal before its own GetDialogMode, so that call is not in the copy.
    QObject::connect(host.eventSender(), &ZD::CEventSender::DialogModeChanged, [&](ZD::EDialogMode mode) {
        announced.append(mode);
        journalAtAnnouncement = host.journal().lines();
        modeSeen = host.GetDialogMode();
    });

    QCOMPARE(host.SetDialogMode(ZD::DM_HideMeshEdit).code, KR::kOk);
    QCOMPARE(announced, QList<int>{52});
    // The new mode is already in force when the signal is emitted.
    QCOMPARE(modeSeen, ZD::DM_HideMeshEdit);
    // The request is in the journal before listeners hear of it, so calls they make are listed
    // after it.
    QCOMPARE(journalAtAnnouncement, QStringList{QStringLiteral("SetDialogMode(52)")});
    QCOMPARE(host.scene.dialogMode, ZD::DM_HideMeshEdit);
    QVERIFY(host.pendingModes().empty());

    // Every request is announced, also of the mode already set, and any integer passes.
    host.SetDialogMode(ZD::DM_HideMeshEdit);
    host.SetDialogMode(static_cast<ZD::EDialogMode>(-9));
    QCOMPARE(announced, (QList<int>{52, 52, -9}));
    // Each GetDialogMode comes from the slot above, which explains the alternating lines.
    QCOMPARE(host.journal().lines(), (QStringList{"SetDialogMode(52)", "GetDialogMode()", "SetDialogMode(52)",
                                                  "GetDialogMode()", "SetDialogMode(-9)", "GetDialogMode()"}));
}

void TestSimHost::setDialogModeQueued()
{
    sim::SimulatedHost host;
    host.SetModeAnnouncement(sim::ModeAnnouncement::Queued);
    QSignalSpy spy(host.eventSender(), &ZD::CEventSender::DialogModeChanged);

    host.SetDialogMode(ZD::DM_HideMeshEdit);
    host.SetDialogMode(ZD::DM_None);
    // Nothing is announced before control returns to the event loop.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(host.GetDialogMode(), ZD::DM_None);
    // Two requests wait as two entries; the later one does not swallow the earlier.
    QCOMPARE(host.pendingModes().size(), std::size_t(2));

    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 2);
    // They are delivered in the order of the requests.
    QCOMPARE(spy.at(0).at(0).value<ZD::EDialogMode>(), ZD::DM_HideMeshEdit);
    QCOMPARE(spy.at(1).at(0).value<ZD::EDialogMode>(), ZD::DM_None);
    QVERIFY(host.pendingModes().empty());

    // An explicit announcement takes the queued one's place; nothing is announced twice.
    host.SetDialogMode(ZD::DM_NoSection53);
    // Returns the number of modes it announced. The event posted for this request is still in the
    // queue and must find nothing left to do, hence the count of 3 after the loop has run.
    QCOMPARE(host.AnnouncePendingMode(), 1);
    QCOMPARE(host.scene.dialogMode, ZD::DM_NoSection53);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 3);
}

void TestSimHost::setDialogModeManual()
{
    sim::SimulatedHost host;
    host.SetModeAnnouncement(sim::ModeAnnouncement::Manual);
    QSignalSpy spy(host.eventSender(), &ZD::CEventSender::DialogModeChanged);

    host.SetDialogMode(ZD::DM_HideMeshEdit);
    host.SetDialogMode(ZD::DM_NoSection54);
    // Shows that in manual mode the event loop alone delivers nothing.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    // A request by itself does not change the mode; that happens with the announcement.
    QCOMPARE(host.scene.dialogMode, ZD::DM_None);

    // Announces all that is waiting in one go, in order, so the last request decides the final
    // mode.
    QCOMPARE(host.AnnouncePendingMode(), 2);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<ZD::EDialogMode>(), ZD::DM_NoSection54);
    QCOMPARE(host.scene.dialogMode, ZD::DM_NoSection54);
    QCOMPARE(host.AnnouncePendingMode(), 0);
    // The announcements themselves are not host calls.
    QCOMPARE(host.journal().lines(), (QStringList{"SetDialogMode(52)", "SetDialogMode(54)"}));
}

void TestSimHost::hostEventsEmitAndAreNotJournaled()
{
    sim::SimulatedHost host;
    SignalCounter counter(host.eventSender());

    // The host has no objects here. The events set the handle and emit without checking that it
    // exists.
    host.SelectObject(9);
    QCOMPARE(host.scene.selected, ZD::ObjectHandle(9));
    QCOMPARE(counter.selection.count(), 1);

    host.SetCurrentAvatar(7);
    QCOMPARE(host.scene.currentAvatar, ZD::ObjectHandle(7));
    // Still 1, from the selection: changing the current avatar emits none of the counted signals.
    QCOMPARE(counter.total(), 1);

    host.AnnounceDialogMode(ZD::DM_NoSection53);
    QCOMPARE(host.scene.dialogMode, ZD::DM_NoSection53);
    QCOMPARE(counter.mode.count(), 1);
    QCOMPARE(counter.mode.at(0).at(0).value<ZD::EDialogMode>(), ZD::DM_NoSection53);

    host.LoadFile(ZD::FT_Avatar);
    QCOMPARE(counter.file.count(), 1);
    QCOMPARE(counter.file.at(0).at(0).value<ZD::EFileType>(), ZD::FT_Avatar);

    host.Play();
    QVERIFY(host.scene.playing);
    QCOMPARE(counter.played.count(), 1);
    host.Stop();
    QVERIFY(!host.scene.playing);
    QCOMPARE(counter.stopped.count(), 1);

    // One each for selection, mode, file, played and stopped.
    QCOMPARE(counter.total(), 5);
    QVERIFY(host.journal().isEmpty());
}

void TestSimHost::handleZeroAndUnknownHandles_data()
{
    QTest::addColumn<quint64>("handle");
    QTest::newRow("zero") << quint64(0);
    QTest::newRow("unknown") << quint64(4242);
}

void TestSimHost::handleZeroAndUnknownHandles()
{
    QFETCH(quint64, handle);

    sim::SimulatedHost host;
    PrepareScene(host);
    // Tests may even add an object under handle 0; it still names no object.
    host.scene.AddAvatar(0, {"Ghost"}, {11});
    // Taken with the ghost object already in place, so the comparison below also covers its
    // groups.
    const QString before = Describe(host.scene);

    ZD::WStringList names;
    ZD::ObjectHandleList meshes;
    std::vector<float> values;
    // Reads of an object that does not exist succeed and append nothing, while the operations that
    // would act on it report kNothingDone.
    QCOMPARE(host.GetHideGroupNames(handle, names).code, KR::kOk);
    QCOMPARE(host.GetAvatarMeshes(handle, meshes).code, KR::kOk);
    QCOMPARE(host.GetConformValues(handle, values).code, KR::kOk);
    QVERIFY(names.empty());
    QVERIFY(meshes.empty());
    QVERIFY(values.empty());
    QCOMPARE(host.ShowHideGroup(handle, u"Arm", true).code, KR::kNothingDone);
    QCOMPARE(host.RemoveHideGroup(handle, u"Arm", true, true).code, KR::kNothingDone);
    QCOMPARE(host.RemoveHideGroup(handle, u"Arm", false, false).code, KR::kNothingDone);
    QCOMPARE(host.PrepareHideMeshDisplay(handle, false).code, KR::kNothingDone);
    QCOMPARE(host.ApplyHideMeshDisplay(handle, true).code, KR::kNothingDone);
    // Keeps all lines but the last two, which hold settings and call counters and are not under
    // test here.
    QCOMPARE(Describe(host.scene).section(QLatin1Char('\n'), 0, -3),
             before.section(QLatin1Char('\n'), 0, -3)); // groups, pick and shown groups unchanged
    // Called after the comparison because it is about the edit state, not about groups or the
    // pick.
    QCOMPARE(host.EndHideMeshEdit(handle).code, KR::kNothingDone);

    host.scene.currentAvatar = handle;
    // The stored handle is returned as it is, without a check; only operations that need the
    // avatar itself, such as SetHideGroup below, refuse it.
    QCOMPARE(host.GetCurrentAvatar(0), ZD::ObjectHandle(handle));
    QCOMPARE(host.SetHideGroup(u"Arm", false, false).code, KR::kNoCurrentAvatar);
    QCOMPARE(host.SetHideGroup(u"Arm", false, true).code, KR::kNoCurrentAvatar);
    // A pick on such a handle is a mesh of unknown size to the tools, and they still report kOk.
    host.scene.pick = {{handle, {3}}};
    QCOMPARE(host.GrowSelection().code, KR::kOk);
    QCOMPARE(host.MirrorSelection().code, KR::kOk);
    QCOMPARE(host.ShrinkSelection().code, KR::kOk);
    QCOMPARE(host.journal().lines().at(0), QStringLiteral("GetHideGroupNames(%1, [])").arg(handle));
}

// --- The module fixture ---

void TestSimHost::fixtureLoadsAndInitializesModule()
{
    tq::ModuleFixture fx;
    // The constructor already loads the module, so this is asked before start(), and lastError()
    // tells the reason if it failed.
    QVERIFY2(fx.isLoaded(), qPrintable(fx.lastError()));
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    QVERIFY(fx.section() != nullptr);
    QVERIFY(fx.panel()->isVisible());
    QVERIFY2(fx.state(), qPrintable(fx.lastError()));
    // The section talks to the fixture's host.
    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtDisplayPushButton"), qPrintable(fx.lastError()));
    // The fixture's scene is empty in this test, so the section is told avatar 0 and passes that
    // on.
    QCOMPARE(fx.calls(),
             (QStringList{"GetCurrentAvatar(0)", "PrepareHideMeshDisplay(0, false)", "ApplyHideMeshDisplay(0, true)"}));
    QVERIFY(fx.widget<QWidget>("qtTabWidget") != nullptr);
    // A lookup that fails returns null and leaves the wanted name in lastError(), so a failing
    // test can say which widget was missing.
    QVERIFY(fx.widget<QWidget>("noSuchWidget") == nullptr);
    QVERIFY(fx.lastError().contains(QStringLiteral("noSuchWidget")));
    QVERIFY(!fx.clickButton("noSuchWidget"));
    QCOMPARE(fx.buttonStates().count(QLatin1Char('?')), 0);
}

void TestSimHost::fixtureWithMissingModule()
{
    // A path below the build directory that does not exist. Construction has to survive this and
    // only set the error.
    tq::ModuleFixture fx(QDir(QStringLiteral(TQ_BINARY_DIR)).filePath(QStringLiteral("no/such/module.so")));
    QVERIFY(!fx.isLoaded());
    QVERIFY(!fx.lastError().isEmpty());
    QCOMPARE(fx.initialize().code, KR::kNoHostInterface);
    QVERIFY(!fx.start());
    // Without a module the accessors give null or empty values instead of failing, so a test can
    // report the load error in its own words.
    QVERIFY(fx.section() == nullptr);
    QVERIFY(fx.state() == nullptr);
    QVERIFY(fx.listRows("qtGeneralListWidget").isEmpty());
    QVERIFY(fx.host.journal().isEmpty());
}

// The user helpers reach the widgets: a row click makes the row current, the editor is found and commits,
// tabs and categories change, and the host sees the calls.
void TestSimHost::fixtureDrivesTheSection()
{
    tq::ModuleFixture fx;
    // The scene has to be ready before start(), so that the section finds avatar 7 from the
    // beginning.
    PrepareScene(fx.host);
    // Arm is on both objects, Belt only on the avatar and Leg only on the prop. Below, Belt alone
    // is listed as a custom group, and Leg turns up among the default categories. The elements are
    // empty because only names matter here.
    fx.host.scene.objects[7].hideGroups = {{u"Arm", {}}, {u"Belt", {}}, {u"Belt_Semi", {}}};
    fx.host.scene.objects[9].hideGroups = {{u"Arm", {}}, {u"Leg", {}}};
    QVERIFY2(fx.start(), qPrintable(fx.lastError()));
    fx.host.LoadFile(ZD::FT_Avatar);
    QVERIFY2(fx.clickButton("qtAutoHideMeshPushButton"), qPrintable(fx.lastError()));
    QCOMPARE(fx.host.scene.dialogMode, ZD::DM_HideMeshEdit);
    QVERIFY(fx.widget<QWidget>("qtAutoHideMeshWidget")->isVisible());

    QVERIFY2(fx.clickButton("qtCustomHideGroupRadioButton"), qPrintable(fx.lastError()));
    // Each row reads as name, colour and flag, divided by bars. Belt_Semi is missing because it
    // belongs to the other list, checked after the tab change.
    QCOMPARE(fx.listRows("qtGeneralListWidget"), QStringList{"Belt|green|editable"});
    // Filling the list makes no row current, so the click that follows is what selects Belt.
    QCOMPARE(fx.currentRow("qtGeneralListWidget"), -1);
    QVERIFY2(fx.clickListRow("qtGeneralListWidget", 0), qPrintable(fx.lastError()));
    QCOMPARE(fx.currentText("qtGeneralListWidget"), QStringLiteral("Belt"));
    QCOMPARE(fx.buttonStates(), QStringLiteral("Assign=1 Rename=1 New=1 Delete=1"));
    // The list has one row, so index 1 must be refused and not taken as the nearest row.
    QVERIFY(!fx.clickListRow("qtGeneralListWidget", 1));

    // Drops the calls made so far; the list compared below then holds only those of the rename.
    fx.clearCalls();
    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
    QLineEdit* editor = fx.openEditor();
    QVERIFY2(editor, qPrintable(fx.lastError()));
    QCOMPARE(editor->text(), QStringLiteral("Belt"));
    QVERIFY2(fx.typeInEditorAndCommit(QStringLiteral("Strap")), qPrintable(fx.lastError()));
    QVERIFY(fx.openEditor() == nullptr);
    // The removal has to come before SetHideGroup, because the host hands the elements and the
    // place of the removed group to the group set next.
    QCOMPARE(fx.calls(),
             (QStringList{"GetCurrentAvatar(0)", "GetHideGroupNames(7, [])", "ShowHideGroup(7, \"Belt\", false)",
                          "RemoveHideGroup(7, \"Belt\", false, false)", "SetHideGroup(\"Strap\", false, true)"}));
    // Strap stands where Belt stood, so the rename arrived as a rename and not as a delete and a
    // new group.
    QCOMPARE(GroupNames(fx.host, 7), (QStringList{"Arm", "Strap", "Belt_Semi"}));

    QVERIFY2(fx.clickButton("qtRenamePushButton"), qPrintable(fx.lastError()));
    // Cleared after the click that opens the editor, so that only calls caused by the cancel would
    // be seen.
    fx.clearCalls();
    QVERIFY2(fx.cancelEditor(), qPrintable(fx.lastError()));
    QVERIFY(fx.openEditor() == nullptr);
    QVERIFY(fx.calls().isEmpty());

    QVERIFY2(fx.selectTab(1), qPrintable(fx.lastError()));
    QCOMPARE(fx.state()->CurrentTab(), 1);
    // The second tab lists the names that end in _Semi, again without Arm.
    QCOMPARE(fx.listRows("qtSemiListWidget"), QStringList{"Belt_Semi|green|editable"});

    QVERIFY2(fx.clickButton("qtDefaultHideGroupRadioButton"), qPrintable(fx.lastError()));
    QVERIFY2(fx.chooseCategory(QStringLiteral("Leg")), qPrintable(fx.lastError()));
    QCOMPARE(fx.widget<QComboBox>("qtSortComboBox")->currentText(), QStringLiteral("Leg"));
    // The default row has neither colour nor flag: avatar 7 has no Leg_Semi group in this scene,
    // and default names cannot be edited.
    QCOMPARE(fx.listRows("qtSemiListWidget"), QStringList{"Leg_Semi||"});
    QVERIFY(!fx.chooseCategory(QStringLiteral("Tail")));
}

// Provides main(); with widgets in use it creates a QApplication, which the fixture tests need.
// The moc include after it is required because the class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_MAIN(TestSimHost)
#include "tst_simhost.moc"
