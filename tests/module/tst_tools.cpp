// The selection tools of the hide-mesh edit mode as the user and the host meet them: the grow, shrink,
// mirror and select-not-conform buttons, the back-face check box and the tolerance, each observed through
// the host calls it makes.

#include "host/ElementSelection.h"
#include "host/KRResult.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/WarningGuard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Drives the tool widgets of the hide-mesh panel against a simulated host and compares the host
// calls they cause, as journal text, with the expected lines. Each test builds its own fixture,
// and EnterEditMode() fills the scene, opens the edit mode and empties the journal, so that what
// the journal holds afterwards comes from the test's own steps. A test then changes the scene or
// overrides a host result, clicks, types or emits a signal, and reads the journal, the recorded
// argument types and the scene's resulting state. The data slots supply the rows, and the order of
// the expected lines is part of what is checked.
constexpr ZD::ObjectHandle kAvatar = 7;
constexpr ZD::ObjectHandle kOtherAvatar = 8;
// The host lists the avatar's meshes in its own order: the first is not the smallest handle.
constexpr ZD::ObjectHandle kFirstMesh = 21;
// Smaller than kFirstMesh on purpose: a module that took the lowest handle instead of the front of
// the list would ask for the values of 11, and the expected GetConformValues(21, []) would not
// match.
constexpr ZD::ObjectHandle kSecondMesh = 11;
constexpr ZD::ObjectHandle kOtherAvatarMesh = 31;

// The top bit is set, so the cast gives a negative number, -2147467259. The result overrides take
// an int, hence the signed form.
constexpr std::int32_t kHostFailure = static_cast<std::int32_t>(0x80004005u);

// Copies the representation instead of converting the value, so a comparison of the results is
// exact: neighbouring floats differ, and so do 0.0f and -0.0f, which compare equal as floats.
quint32 Bits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The inverse of Bits(). It lets a table name one exact float without relying on how a decimal
// literal is rounded.
float FromBits(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The module on an avatar with two meshes, in the hide-mesh edit mode so that the tool area is shown;
// the journal is cleared afterwards.
bool EnterEditMode(tq::ModuleFixture& fx)
{
    // The scene is filled before start(), so the avatar and its meshes are already there when the
    // module begins to ask the host.
    sim::Scene& scene = fx.host.scene;
    scene.AddAvatar(kAvatar, {}, {kFirstMesh, kSecondMesh});
    // Just the middle value is near zero, so a click on select-not-conform picks index 1 and the
    // journal shows {21: [1]}.
    scene.AddMesh(kFirstMesh, {0.5f, 0.0f, 0.5f});
    // All zeros: if the module looked at this mesh too, four more indices would turn up in the
    // selection.
    scene.AddMesh(kSecondMesh, {0.0f, 0.0f, 0.0f, 0.0f});
    scene.AddAvatar(kOtherAvatar, {}, {kOtherAvatarMesh});
    // Here index 0 qualifies and index 1 does not, which gives {31: [0]} once the other avatar is
    // the current one.
    scene.AddMesh(kOtherAvatarMesh, {0.0f, 1.0f});
    scene.currentAvatar = kAvatar;
    scene.selected = kAvatar;
    if (!fx.start())
        return false;
    // The mode is announced after start(), and the events are processed before the tool area is
    // looked at, since the area must be visible for the clicks that follow.
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    fx.processEvents();
    QWidget* area = fx.widget<QWidget>("qtAutoHideMeshWidget");
    if (!area || !area->isVisible())
        return false;
    // Starting and entering the mode make host calls of their own. Left in the journal, they would
    // stand before the lines a test expects.
    fx.clearCalls();
    return true;
}

// Returns the first call of that name in journal order, or null if there was none. The pointer
// leads into the journal's own list, so use it before the journal is cleared or another host call
// is recorded.
const sim::HostCall* FindCall(const tq::ModuleFixture& fx, const QString& name)
{
    for (const sim::HostCall& call : fx.host.journal().calls()) {
        if (call.name == name)
            return &call;
    }
    return nullptr;
}

// Gives the map in the journal's text form, so that a failed QCOMPARE prints both selections. The
// tests that use it also compare the maps themselves.
QString MapText(const ZD::ElementSelectionMap& map)
{
    return sim::FormatValue(QVariant::fromValue(sim::ElementMapValue(map)), -1);
}

// A left click on the check box's own click area (its indicator and label), as the user makes it.
bool ClickCheckBox(tq::ModuleFixture& fx, Qt::Key key = Qt::Key_unknown)
{
    // A missing, hidden or disabled box is reported as false, because a user could not click it.
    // True means that the input was sent, not that the box changed; callers check the state
    // themselves.
    QCheckBox* box = fx.widget<QCheckBox>("qtCullBackfaceCheckBox");
    if (!box || !box->isVisible() || !box->isEnabled())
        return false;
    // Qt::Key_unknown stands for "use the mouse". With a real key the box first gets the focus, as
    // it would have when a user presses Space on it.
    if (key != Qt::Key_unknown) {
        box->setFocus();
        QTest::keyClick(box, key);
        return true;
    }
    QStyleOptionButton option;
    option.initFrom(box);
    // The style measures the click area from the text. Without it the rectangle would leave out
    // the label, and its centre would be another point.
    option.text = box->text();
    // A check box reacts to the mouse inside this rectangle, not over its full width. In a wide
    // layout the centre of the widget can lie to the right of the label, where a click does
    // nothing.
    const QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, area.center());
    return true;
}

} // namespace

Q_DECLARE_METATYPE(ZD::ElementIndexSet)

class TestTools : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. A slot with a partner of the same name
    // plus _data runs once for each row of that partner, so the two must be renamed together.
    void initTestCase();
    void cleanup();

    void selectNotConformStops_data();
    void selectNotConformStops();
    void qualifyingValues_data();
    void qualifyingValues();
    void selectionMapOfFirstMesh_data();
    void selectionMapOfFirstMesh();
    void thresholdIsOneHundredThousandthInSinglePrecision();

    void toolButtons_data();
    void toolButtons();

    void cullBackfaceClick_data();
    void cullBackfaceClick();
    void cullBackfaceSetByProgramSendsNothing();

    void tolerance_data();
    void tolerance();

    void wiredSignals_data();
    void wiredSignals();
};

void TestTools::initTestCase()
{
    // Typed numbers use a decimal point whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
    // Installed once, before the first test; cleanup() then does the checking.
    tq::installWarningGuard();
}

// Qt Test calls this after each data row as well as after each plain test, so a warning is
// reported with the row that caused it.
void TestTools::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

// --- Select not conform ---

void TestTools::selectNotConformStops_data()
{
    QTest::addColumn<ZD::ObjectHandle>("currentAvatar");
    QTest::addColumn<bool>("noMeshes");
    // The name of the host call whose result is replaced by code; an empty name leaves the host's
    // own results in place, and code is then ignored.
    QTest::addColumn<QString>("overridden");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("filled"); // the host fills the out-vector before it fails
    QTest::addColumn<QStringList>("expected");

    // These five lines are the full sequence in call order, and most rows expect a beginning of
    // it: where the list ends is where the module must have stopped. Out-vectors are written as
    // they were at the call, hence the empty brackets.
    const QString avatar = QStringLiteral("GetCurrentAvatar(0)");
    const QString meshes = QStringLiteral("GetAvatarMeshes(7, [])");
    const QString values = QStringLiteral("GetConformValues(21, [])");
    // The first mesh holds 0.5, 0 and 0.5, so index 1 alone is near zero.
    const QString select = QStringLiteral("SelectElements({21: [1]}, 2)");
    const QString refresh = QStringLiteral("RefreshDisplay(0)");

    // A zero handle ends the click after the first question; no meshes are asked for.
    QTest::newRow("no current avatar") << ZD::ObjectHandle(0) << false << QString() << 0 << false
                                       << QStringList{avatar};
    // The module cannot tell that 99 is unknown until it asks, so the mesh question is still made
    // and the sequence ends there.
    QTest::newRow("current avatar unknown to the host")
        << ZD::ObjectHandle(99) << false << QString() << 0 << false
        << QStringList{avatar, QStringLiteral("GetAvatarMeshes(99, [])")};
    QTest::newRow("meshes fail") << kAvatar << false << QStringLiteral("GetAvatarMeshes") << kHostFailure << false
                                 << QStringList{avatar, meshes};
    // The lowest int has no positive counterpart, so a check that negates the code or takes its
    // absolute value would go wrong here while it still passed with -1.
    QTest::newRow("meshes fail with the lowest code")
        << kAvatar << false << QStringLiteral("GetAvatarMeshes") << std::numeric_limits<int>::min() << false
        << QStringList{avatar, meshes};
    QTest::newRow("meshes fail with -1") << kAvatar << false << QStringLiteral("GetAvatarMeshes") << -1 << false
                                         << QStringList{avatar, meshes};
    // The host wrote the mesh list and then failed: the code decides, not the list.
    QTest::newRow("meshes fail after filling the list")
        << kAvatar << false << QStringLiteral("GetAvatarMeshes") << kHostFailure << true << QStringList{avatar, meshes};
    QTest::newRow("meshes fail with -1 after filling the list")
        << kAvatar << false << QStringLiteral("GetAvatarMeshes") << -1 << true << QStringList{avatar, meshes};
    QTest::newRow("meshes fail with the lowest code after filling the list")
        << kAvatar << false << QStringLiteral("GetAvatarMeshes") << std::numeric_limits<int>::min() << true
        << QStringList{avatar, meshes};
    QTest::newRow("no meshes") << kAvatar << true << QString() << 0 << false << QStringList{avatar, meshes};
    // Stops before SelectElements, so a failed read does not replace the user's pick with an empty
    // one.
    QTest::newRow("values fail") << kAvatar << false << QStringLiteral("GetConformValues") << kHostFailure << false
                                 << QStringList{avatar, meshes, values};
    // Not a failure: the module goes on with the (empty) values.
    QTest::newRow("values answer nothing done")
        << kAvatar << false << QStringLiteral("GetConformValues") << KR::kNothingDone << false
        << QStringList{avatar, meshes, values, QStringLiteral("SelectElements({21: []}, 2)"), refresh};
    // The display is not refreshed after a failed selection, as nothing new was picked.
    QTest::newRow("select fails") << kAvatar << false << QStringLiteral("SelectElements") << kHostFailure << false
                                  << QStringList{avatar, meshes, values, select};
    // Counts as success: the refresh still follows, unlike in the row above.
    QTest::newRow("select answers nothing done")
        << kAvatar << false << QStringLiteral("SelectElements") << KR::kNothingDone << false
        << QStringList{avatar, meshes, values, select, refresh};
    // RefreshDisplay is the last call, so its failure leaves the same journal as full success.
    QTest::newRow("refresh fails") << kAvatar << false << QStringLiteral("RefreshDisplay") << kHostFailure << false
                                   << QStringList{avatar, meshes, values, select, refresh};
    QTest::newRow("all succeed") << kAvatar << false << QString() << 0 << false
                                 << QStringList{avatar, meshes, values, select, refresh};
    // The avatar is asked at the click, not taken from the start of the edit mode.
    QTest::newRow("current avatar changed during the edit mode")
        << kOtherAvatar << false << QString() << 0 << false
        << QStringList{avatar, QStringLiteral("GetAvatarMeshes(8, [])"), QStringLiteral("GetConformValues(31, [])"),
                       QStringLiteral("SelectElements({31: [0]}, 2)"), refresh};
}

void TestTools::selectNotConformStops()
{
    QFETCH(ZD::ObjectHandle, currentAvatar);
    QFETCH(bool, noMeshes);
    QFETCH(QString, overridden);
    QFETCH(int, code);
    QFETCH(bool, filled);
    QFETCH(QStringList, expected);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    // Set after the edit mode was entered with kAvatar, so a module that had remembered the avatar
    // from then would ask for the wrong meshes.
    fx.host.scene.currentAvatar = currentAvatar;
    if (noMeshes)
        fx.host.scene.objects[kAvatar].meshes.clear();
    // The two overrides differ in what the host leaves behind: the filled one writes the
    // out-vector and then returns the code, the plain one is for the rows that expect no such
    // output.
    if (!overridden.isEmpty() && filled)
        QVERIFY(fx.host.SetFilledResultOverride(overridden, code));
    else if (!overridden.isEmpty())
        QVERIFY(fx.host.SetResultOverride(overridden, code));
    // Copied before the click, for the comparison at the end.
    const ZD::ElementSelectionMap pickBefore = fx.host.scene.pick;

    QVERIFY2(fx.clickButton("qtSelectNotConformPushButton"), qPrintable(fx.lastError()));

    QCOMPARE(fx.calls(), expected);
    const std::vector<sim::HostCall>& calls = fx.host.journal().calls();
    // Shows that the list really arrived as [21, 11] together with the failure code. Otherwise the
    // "after filling the list" rows would test the same as the plain failures.
    if (filled)
        QCOMPARE(calls.at(1).ToDetailedLine(), QStringLiteral("GetAvatarMeshes(7, []) -> %1 => [21, 11]").arg(code));
    // The comparison above has returned on a mismatch, and each row expects at least the avatar
    // question, so there is a first call. The type is checked separately because the text "0" does
    // not reveal it.
    QCOMPARE(calls.front().args.value(0).userType(), int(QMetaType::Int));
    QCOMPARE(calls.front().args.value(0).toInt(), 0);
    // Rows that stop earlier have no such call, so its absence is not an error here; the
    // comparison of the whole list has already covered it.
    if (const sim::HostCall* select = FindCall(fx, QStringLiteral("SelectElements"))) {
        QCOMPARE(select->args.value(1).userType(), int(QMetaType::Int));
        QCOMPARE(select->args.value(1).toInt(), 2);
    }
    if (const sim::HostCall* refresh = FindCall(fx, QStringLiteral("RefreshDisplay")))
        QCOMPARE(refresh->args.value(0).toInt(), 0);
    // Without a SelectElements that got through, the host's pick is what it was.
    if (!expected.contains(QStringLiteral("RefreshDisplay(0)")))
        QVERIFY(fx.host.scene.pick == pickBefore);
}

void TestTools::qualifyingValues_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("picked");

    // Written as bits so that the boundary rows do not depend on a literal;
    // thresholdIsOneHundredThousandthInSinglePrecision() ties the pattern to 1e-5f.
    const float threshold = FromBits(0x3727C5ACu);
    // One step towards zero, 0x3727C5AB. Together with the threshold it pins a strict comparison:
    // this value is picked, the threshold itself is not.
    const float belowThreshold = std::nextafter(threshold, 0.0f);
    const float inf = std::numeric_limits<float>::infinity();

    QTest::newRow("0.0") << 0.0f << true;
    // Negative zero has its sign bit set but is equal to zero, so it must be picked like 0.0.
    QTest::newRow("-0.0") << -0.0f << true;
    QTest::newRow("9.9e-6") << 9.9e-6f << true;
    QTest::newRow("-9.9e-6") << -9.9e-6f << true;
    QTest::newRow("largest float below 1e-5") << belowThreshold << true;
    QTest::newRow("-(largest float below 1e-5)") << -belowThreshold << true;
    QTest::newRow("smallest denormal") << std::numeric_limits<float>::denorm_min() << true;
    QTest::newRow("negative smallest denormal") << -std::numeric_limits<float>::denorm_min() << true;
    QTest::newRow("largest denormal") << std::nextafter(std::numeric_limits<float>::min(), 0.0f) << true;
    QTest::newRow("smallest normal") << std::numeric_limits<float>::min() << true;
    // 1e-5f lies below the double 1e-5: a comparison in double precision would pick it.
    QTest::newRow("1e-5") << threshold << false;
    // The sign must not matter: a test of "value below the threshold" without the absolute value
    // would pick this one, and also -1 and -inf.
    QTest::newRow("-1e-5") << -threshold << false;
    QTest::newRow("smallest float above 1e-5") << std::nextafter(threshold, 1.0f) << false;
    QTest::newRow("0.5") << 0.5f << false;
    QTest::newRow("-1") << -1.0f << false;
    // Every ordered comparison with NaN is false. "Magnitude below the threshold" therefore
    // rejects it, while the seemingly equal "not at or above the threshold" would pick it.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << false;
    QTest::newRow("-NaN") << -std::numeric_limits<float>::quiet_NaN() << false;
    QTest::newRow("signalling NaN") << std::numeric_limits<float>::signaling_NaN() << false;
    QTest::newRow("+inf") << inf << false;
    QTest::newRow("-inf") << -inf << false;
    QTest::newRow("largest float") << std::numeric_limits<float>::max() << false;
}

void TestTools::qualifyingValues()
{
    QFETCH(float, value);
    QFETCH(bool, picked);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    // The value between two that never qualify, and once more at the end of the mesh.
    fx.host.scene.objects[kFirstMesh].conformValues = {0.5f, value, 2.0f, value};

    QVERIFY2(fx.clickButton("qtSelectNotConformPushButton"), qPrintable(fx.lastError()));

    const sim::HostCall* select = FindCall(fx, QStringLiteral("SelectElements"));
    QVERIFY(select);
    // The value stands at indices 1 and 3, so 9.9e-6 gives {21: [1, 3]} and 0.5 gives {21: []}.
    // The mesh keeps its entry even when nothing in it qualifies.
    const ZD::ElementSelectionMap expected{{kFirstMesh, picked ? ZD::ElementIndexSet{1, 3} : ZD::ElementIndexSet{}}};
    const ZD::ElementSelectionMap& sent = select->args.value(0).value<sim::ElementMapValue>().map();
    QCOMPARE(MapText(sent), MapText(expected));
    QVERIFY(sent == expected);
    // An empty selection is sent and displayed like any other.
    QCOMPARE(fx.host.journal().names().last(), QStringLiteral("RefreshDisplay"));
}

void TestTools::selectionMapOfFirstMesh_data()
{
    QTest::addColumn<ZD::ObjectHandleList>("meshes");
    QTest::addColumn<std::vector<float>>("firstValues");
    QTest::addColumn<ZD::ElementSelectionMap>("expected");

    // Every third value qualifies, across more values than the journal spells out.
    std::vector<float> long_;
    ZD::ElementIndexSet everyThird;
    for (ZD::ElementIndex i = 0; i < 2500; ++i) {
        // Index 0 gets 0, index 3 gets -5e-6, index 6 gets 0 again, while index 1 gets 1.25 and
        // index 2 gets 2.25. The qualifying values thus alternate between zero and a small
        // negative, 834 of them in all.
        long_.push_back(i % 3 == 0 ? (i % 2 == 0 ? 0.0f : -5e-6f) : 0.25f + static_cast<float>(i));
        if (i % 3 == 0)
            everyThird.insert(i);
    }

    // The expected map has the mesh with an empty set, which is not the same as an empty map.
    QTest::newRow("nothing qualifies") << ZD::ObjectHandleList{kFirstMesh, kSecondMesh}
                                       << std::vector<float>{0.5f, 1.0f, -3.0f}
                                       << ZD::ElementSelectionMap{{kFirstMesh, {}}};
    QTest::newRow("mesh without values") << ZD::ObjectHandleList{kFirstMesh, kSecondMesh} << std::vector<float>{}
                                         << ZD::ElementSelectionMap{{kFirstMesh, {}}};
    QTest::newRow("every value qualifies")
        << ZD::ObjectHandleList{kFirstMesh, kSecondMesh} << std::vector<float>{0.0f, 0.0f, -0.0f}
        << ZD::ElementSelectionMap{{kFirstMesh, {0, 1, 2}}};
    // The second mesh is all zeros: it must not show up in the map.
    QTest::newRow("only the first mesh") << ZD::ObjectHandleList{kFirstMesh, kSecondMesh}
                                         << std::vector<float>{1.0f, 0.0f}
                                         << ZD::ElementSelectionMap{{kFirstMesh, {1}}};
    // The list starts with 99, which has no object in the scene. The module still sends an entry
    // for it, with no indices, and does not move on to the second mesh.
    QTest::newRow("first mesh unknown to the host")
        << ZD::ObjectHandleList{99, kSecondMesh} << std::vector<float>{} << ZD::ElementSelectionMap{{99, {}}};
    QTest::newRow("every third of 2500") << ZD::ObjectHandleList{kFirstMesh, kSecondMesh} << long_
                                         << ZD::ElementSelectionMap{{kFirstMesh, everyThird}};
}

void TestTools::selectionMapOfFirstMesh()
{
    QFETCH(ZD::ObjectHandleList, meshes);
    QFETCH(std::vector<float>, firstValues);
    QFETCH(ZD::ElementSelectionMap, expected);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    // Replaced after the edit mode was entered, so the click has to fetch the current list.
    fx.host.scene.objects[kAvatar].meshes = meshes;
    fx.host.scene.objects[kFirstMesh].conformValues = firstValues;
    // Picked before: the new pick replaces it.
    fx.host.scene.pick = {{kSecondMesh, {0, 1}}, {kFirstMesh, {2}}};

    QVERIFY2(fx.clickButton("qtSelectNotConformPushButton"), qPrintable(fx.lastError()));

    // Names alone are compared, because the journal shortens the long selection of the last row.
    // The arguments are checked one by one below, and this comparison also guarantees that the
    // lookups there find their calls.
    QCOMPARE(fx.host.journal().names(),
             (QStringList{QStringLiteral("GetCurrentAvatar"), QStringLiteral("GetAvatarMeshes"),
                          QStringLiteral("GetConformValues"), QStringLiteral("SelectElements"),
                          QStringLiteral("RefreshDisplay")}));
    const sim::HostCall* values = FindCall(fx, QStringLiteral("GetConformValues"));
    // Whatever the list holds, the values asked for are those of its first entry.
    QCOMPARE(values->args.value(0).value<quint64>(), quint64(meshes.front()));
    // Asked into an empty vector.
    QVERIFY(values->args.value(1).toList().isEmpty());

    const sim::HostCall* select = FindCall(fx, QStringLiteral("SelectElements"));
    const ZD::ElementSelectionMap& sent = select->args.value(0).value<sim::ElementMapValue>().map();
    QCOMPARE(MapText(sent), MapText(expected));
    QVERIFY(sent == expected);
    QCOMPARE(select->args.value(1).toInt(), 2);
    // The earlier pick had indices in both meshes. Equality with the expected map shows that none
    // of them survived.
    QVERIFY(fx.host.scene.pick == expected);
}

// The literal the table relies on is the threshold's bit pattern.
void TestTools::thresholdIsOneHundredThousandthInSinglePrecision()
{
    // If this fails, the boundary rows of qualifyingValues_data() no longer sit on the boundary.
    QCOMPARE(Bits(1e-5f), quint32(0x3727C5ACu));
    // The single-precision value is about 9.99999975e-6. This gap is what lets the "1e-5" row tell
    // a float comparison from a double one.
    QVERIFY(static_cast<double>(1e-5f) < 1e-5);
}

// --- Grow, shrink, mirror ---

void TestTools::toolButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("code");

    const struct {
        const char* button;
        const char* tool;
    } tools[] = {{"qtGrowPushButton", "GrowSelection"},
                 {"qtShrinkPushButton", "ShrinkSelection"},
                 {"qtMirrorPushButton", "MirrorSelection"}};
    // Three tools with three results each give nine rows, and the expected calls are the same in
    // all of them.
    for (const auto& t : tools) {
        QTest::addRow("%s succeeds", t.tool) << QString::fromLatin1(t.button) << QString::fromLatin1(t.tool) << 0;
        QTest::addRow("%s nothing done", t.tool)
            << QString::fromLatin1(t.button) << QString::fromLatin1(t.tool) << KR::kNothingDone;
        QTest::addRow("%s fails", t.tool)
            << QString::fromLatin1(t.button) << QString::fromLatin1(t.tool) << kHostFailure;
    }
}

void TestTools::toolButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, tool);
    QFETCH(int, code);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    // Zero needs no override: the row then uses the simulated host's own answer.
    if (code != 0)
        QVERIFY(fx.host.SetResultOverride(tool, code));

    QVERIFY2(fx.clickButton(button.toLatin1().constData()), qPrintable(fx.lastError()));

    // The refresh follows even when the tool fails, unlike select-not-conform, which stops at a
    // failed selection.
    QCOMPARE(fx.calls(), (QStringList{tool + QStringLiteral("()"), QStringLiteral("RefreshDisplay(0)")}));
    const sim::HostCall& refresh = fx.host.journal().calls().back();
    QCOMPARE(refresh.args.value(0).userType(), int(QMetaType::Int));
    QCOMPARE(refresh.args.value(0).toInt(), 0);

    // A second click does the same again.
    fx.clearCalls();
    QVERIFY2(fx.clickButton(button.toLatin1().constData()), qPrintable(fx.lastError()));
    QCOMPARE(fx.calls(), (QStringList{tool + QStringLiteral("()"), QStringLiteral("RefreshDisplay(0)")}));
}

// --- Back-face culling ---

void TestTools::cullBackfaceClick_data()
{
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<Qt::Key>("key");
    // The host's flag is the opposite of the box: checked means hidden. As one click inverts the
    // box, the value sent equals checkedBefore.
    QTest::addColumn<bool>("visibleSent");

    QTest::newRow("click checks: back faces hidden") << false << Qt::Key_unknown << false;
    QTest::newRow("click unchecks: back faces shown") << true << Qt::Key_unknown << true;
    QTest::newRow("space checks") << false << Qt::Key_Space << false;
    QTest::newRow("space unchecks") << true << Qt::Key_Space << true;
}

void TestTools::cullBackfaceClick()
{
    QFETCH(bool, checkedBefore);
    QFETCH(Qt::Key, key);
    QFETCH(bool, visibleSent);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QCheckBox* box = fx.widget<QCheckBox>("qtCullBackfaceCheckBox");
    QVERIFY(box);
    // Brings the box to the row's starting state by program; the journal is cleared next, so just
    // the click counts.
    box->setChecked(checkedBefore);
    fx.clearCalls();

    QVERIFY(ClickCheckBox(fx, key));

    QCOMPARE(box->isChecked(), !checkedBefore);
    QCOMPARE(fx.calls(), QStringList{QStringLiteral("SetBackfaceVisible(%1)")
                                         .arg(visibleSent ? QStringLiteral("true") : QStringLiteral("false"))});
    const QVariant sent = fx.host.journal().calls().front().args.value(0);
    QCOMPARE(sent.userType(), int(QMetaType::Bool));
    QCOMPARE(sent.toBool(), visibleSent);
    // The call must also have reached the scene, not merely the journal.
    QCOMPARE(fx.host.scene.backfaceVisible, visibleSent);

    // And back again.
    fx.clearCalls();
    // The box is back at its starting state after this, so the opposite value is expected. For
    // "click checks", the first click sends false and the second true.
    QVERIFY(ClickCheckBox(fx, key));
    QCOMPARE(fx.calls(), QStringList{QStringLiteral("SetBackfaceVisible(%1)")
                                         .arg(visibleSent ? QStringLiteral("false") : QStringLiteral("true"))});
}

void TestTools::cullBackfaceSetByProgramSendsNothing()
{
    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    QCheckBox* box = fx.widget<QCheckBox>("qtCullBackfaceCheckBox");
    QVERIFY(box);

    // setChecked() and toggle() emit toggled() but not clicked(). A handler connected to toggled()
    // would send a call for each of these three changes.
    box->setChecked(!box->isChecked());
    box->setChecked(!box->isChecked());
    box->toggle();
    QVERIFY(fx.calls().isEmpty());

    // Entering the edit mode again sets the box from the host's flag (checked = back faces hidden), and
    // sends nothing back.
    fx.host.AnnounceDialogMode(ZD::DM_None);
    const bool before = box->isChecked();
    // Chosen so that the box must flip: a checked box with back faces visible has to become
    // unchecked. With the other value, a module that never touched the box would pass.
    fx.host.scene.backfaceVisible = before;
    fx.clearCalls();
    fx.host.AnnounceDialogMode(ZD::DM_HideMeshEdit);
    fx.processEvents();
    QCOMPARE(box->isChecked(), !before);
    // Shows that the new state came from a question to the host.
    QVERIFY(fx.host.journal().names().contains(QStringLiteral("IsBackfaceVisible")));
    QVERIFY2(!fx.host.journal().names().contains(QStringLiteral("SetBackfaceVisible")),
             qPrintable(fx.calls().join('\n')));
}

// --- Tolerance ---

void TestTools::tolerance_data()
{
    QTest::addColumn<bool>("typed");
    // The number of decimals the box is given for the row. 1e-7 needs at least seven places, so
    // its rows use nine instead of six.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("input");
    QTest::addColumn<quint32>("expectedBits");
    // The journal writes a float with up to nine significant digits, enough to tell any two floats
    // apart: 0.1 appears as 0.100000001.
    QTest::addColumn<QString>("expectedLine");

    // The float nearest to 0.1, not 0.1 cut to float in some other way.
    QTest::newRow("0.1 set") << false << 6 << 0.0 << QStringLiteral("0.1") << quint32(0x3DCCCCCDu)
                             << QStringLiteral("SetTolerance(0.100000001)");
    QTest::newRow("0.1 typed") << true << 6 << 0.0 << QStringLiteral("0.1") << quint32(0x3DCCCCCDu)
                               << QStringLiteral("SetTolerance(0.100000001)");
    QTest::newRow("0.3 set") << false << 6 << 0.0 << QStringLiteral("0.3") << Bits(0.3f)
                             << QStringLiteral("SetTolerance(0.300000012)");
    QTest::newRow("123.456 set") << false << 6 << 0.0 << QStringLiteral("123.456") << Bits(123.456f)
                                 << QStringLiteral("SetTolerance(123.456001)");
    QTest::newRow("123.456 typed") << true << 6 << 0.0 << QStringLiteral("123.456") << Bits(123.456f)
                                   << QStringLiteral("SetTolerance(123.456001)");
    QTest::newRow("1e-7 set") << false << 9 << 0.0 << QStringLiteral("1e-7") << Bits(1e-7f)
                              << QStringLiteral("SetTolerance(1.00000001e-07)");
    QTest::newRow("1e-7 typed") << true << 9 << 0.0 << QStringLiteral("0.0000001") << Bits(1e-7f)
                                << QStringLiteral("SetTolerance(1.00000001e-07)");
    // The smallest step that six decimals allow. The nearest float lies slightly below it, hence
    // 9.99999997e-07.
    QTest::newRow("1e-6 set") << false << 6 << 0.0 << QStringLiteral("0.000001") << Bits(1e-6f)
                              << QStringLiteral("SetTolerance(9.99999997e-07)");
    // Starts from 0.5 so that zero is a real change of the value.
    QTest::newRow("0 set after 0.5") << false << 6 << 0.5 << QStringLiteral("0") << Bits(0.0f)
                                     << QStringLiteral("SetTolerance(0)");
    QTest::newRow("0 typed after 0.5") << true << 6 << 0.5 << QStringLiteral("0") << Bits(0.0f)
                                       << QStringLiteral("SetTolerance(0)");
    QTest::newRow("1000 set") << false << 6 << 0.0 << QStringLiteral("1000") << Bits(1000.0f)
                              << QStringLiteral("SetTolerance(1000)");
}

void TestTools::tolerance()
{
    QFETCH(bool, typed);
    QFETCH(int, decimals);
    QFETCH(double, start);
    QFETCH(QString, input);
    QFETCH(quint32, expectedBits);
    QFETCH(QString, expectedLine);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    auto* tolerance = fx.widget<QComboDoubleSpinBox>("qtToleranceComboDoubleSpinBox");
    QVERIFY(tolerance);
    // The decimals come first, so that they are in force for both the starting value and the
    // input.
    tolerance->SetDecimals(decimals);
    tolerance->SetValue(start);
    // Drops whatever the preparation above has sent, so that exactly one call is left to expect.
    fx.clearCalls();

    if (typed) {
        QLineEdit* edit = tolerance->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        // With the old text selected, the typed digits replace it instead of being inserted into
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, input);
        QVERIFY(fx.calls().isEmpty()); // counted once, when committed
        QTest::keyClick(edit, Qt::Key_Return);
    } else {
        bool ok = false;
        tolerance->SetValue(input.toDouble(&ok));
        QVERIFY(ok);
    }

    QCOMPARE(fx.calls(), QStringList{expectedLine});
    const QVariant sent = fx.host.journal().calls().front().args.value(0);
    // The host gets single precision although the box works with doubles, so the narrowing happens
    // before the call.
    QCOMPARE(sent.userType(), int(QMetaType::Float));
    // Compared bit by bit: for 0.1 the pattern must be 0x3DCCCCCD, and a neighbouring float would
    // fail.
    QCOMPARE(Bits(sent.value<float>()), expectedBits);
    QCOMPARE(Bits(fx.host.scene.tolerance), expectedBits);
}

// --- The tools' connections, through their own signals ---

void TestTools::wiredSignals_data()
{
    // A small vocabulary that wiredSignals() interprets: "tolerance", the three "cull" words,
    // "pressed " followed by a button name, or a bare button name for a click.
    QTest::addColumn<QString>("emission");
    QTest::addColumn<QStringList>("expected");

    const QString refresh = QStringLiteral("RefreshDisplay(0)");
    // The tolerance shows 0.25: the handler reads the box, not the signal's argument.
    QTest::newRow("21 ValueChanged") << QStringLiteral("tolerance")
                                     << QStringList{QStringLiteral("SetTolerance(0.25)")};
    QTest::newRow("22 clicked(true)") << QStringLiteral("cull true")
                                      << QStringList{QStringLiteral("SetBackfaceVisible(false)")};
    QTest::newRow("22 clicked(false)") << QStringLiteral("cull false")
                                       << QStringList{QStringLiteral("SetBackfaceVisible(true)")};
    // No host call may follow from toggled() alone, which matches
    // cullBackfaceSetByProgramSendsNothing().
    QTest::newRow("22 toggled only") << QStringLiteral("cull toggled") << QStringList{};
    QTest::newRow("23 clicked") << QStringLiteral("qtGrowPushButton")
                                << QStringList{QStringLiteral("GrowSelection()"), refresh};
    QTest::newRow("23 pressed only") << QStringLiteral("pressed qtGrowPushButton") << QStringList{};
    QTest::newRow("24 clicked") << QStringLiteral("qtShrinkPushButton")
                                << QStringList{QStringLiteral("ShrinkSelection()"), refresh};
    QTest::newRow("25 clicked") << QStringLiteral("qtMirrorPushButton")
                                << QStringList{QStringLiteral("MirrorSelection()"), refresh};
    QTest::newRow("26 clicked") << QStringLiteral("qtSelectNotConformPushButton")
                                << QStringList{QStringLiteral("GetCurrentAvatar(0)"),
                                               QStringLiteral("GetAvatarMeshes(7, [])"),
                                               QStringLiteral("GetConformValues(21, [])"),
                                               QStringLiteral("SelectElements({21: [1]}, 2)"), refresh};
    // An empty expectation: the button exists in the form, but its click must not reach the host.
    QTest::newRow("expand button unwired") << QStringLiteral("qtExpandPushButton") << QStringList{};
}

// Each signal is emitted as its widget emits it; the handler has run by the time the emission returns.
void TestTools::wiredSignals()
{
    QFETCH(QString, emission);
    QFETCH(QStringList, expected);

    tq::ModuleFixture fx;
    QVERIFY2(EnterEditMode(fx), qPrintable(fx.lastError()));
    auto* tolerance = fx.widget<QComboDoubleSpinBox>("qtToleranceComboDoubleSpinBox");
    QCheckBox* box = fx.widget<QCheckBox>("qtCullBackfaceCheckBox");
    QVERIFY(tolerance && box);
    // Differs from the 42.0 emitted below, so the journal tells which of the two the handler used.
    tolerance->SetValue(0.25);
    fx.clearCalls();

    if (emission == QLatin1String("tolerance")) {
        // A handler that took the argument would send SetTolerance(42) instead of
        // SetTolerance(0.25).
        emit tolerance->ValueChanged(42.0);
    } else if (emission == QLatin1String("cull true")) {
        // Emitting the signal does not change the box. This row and the next start from the same
        // state yet expect opposite calls, so here the handler has to use the argument.
        emit box->clicked(true);
    } else if (emission == QLatin1String("cull false")) {
        emit box->clicked(false);
    } else if (emission == QLatin1String("cull toggled")) {
        emit box->toggled(!box->isChecked());
    } else if (emission.startsWith(QLatin1String("pressed "))) {
        // Cuts off the eight characters of "pressed " and leaves the button's object name.
        auto* button = fx.widget<QAbstractButton>(emission.mid(8).toLatin1().constData());
        QVERIFY(button);
        // Press and release without clicked(), as when the mouse is released outside the button.
        emit button->pressed();
        emit button->released();
    } else {
        auto* button = fx.widget<QAbstractButton>(emission.toLatin1().constData());
        QVERIFY2(button, qPrintable(fx.lastError()));
        emit button->clicked(false);
    }

    // No events are processed in between, so a handler that ran later through the event loop would
    // leave the journal empty and fail the rows that expect calls.
    QCOMPARE(fx.calls(), expected);
}

// Creates the application object that widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTools)
#include "tst_tools.moc"
