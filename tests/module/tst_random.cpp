// Random sessions against the simulated host: a seeded generator of the user's actions and the host's events
// and answers (the stand-in application's scenario steps), odd answers mixed in, and after every step the
// guarantees the panel makes:
//   - the current list is the list of the current tab;
//   - right after a step that showed the current group, the group buttons follow the current item and mode;
//   - every name the panel hands the host is one the host gave, or one the panel derives from such a name or
//     from the user's typing (base name, semi form, cleaned edit text), or empty;
//   - the edit-mode area is shown exactly while the section is inside the hide-mesh edit mode;
//   - the section is enabled and shown as its last availability decision says;
//   - no Qt warning.
// A failure prints its seed and writes the shortest step list found that still fails, as a scenario for the
// stand-in application (standin/app, docs/app.md). A crash writes the last steps of its session and minimises
// them in child processes.
//
// A session of any length keeps only its last kRingSteps steps and where it came from (seed, session, steps
// drawn): a failure starts from the shortest tail of them that still fails from a fresh module, and when
// none does, the whole session is drawn again from its seed. So millions of steps run in the memory of a
// few, and QtTest's time limit for the test function grows with the steps asked for.
//
// Settings (environment): TQ_RANDOM_SEED, TQ_RANDOM_STEPS (steps in this process), TQ_RANDOM_SESSION_STEPS
// (steps per module load), TQ_RANDOM_OUTPUT (folder for failing scenarios).
// Command line: tst_random -replay FILE | -minimize FILE [SEED SESSION DRAWN], besides QtTest's own options.

#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CEventSender.h"
#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "section/CAutoHideMeshSection.h"
#include "standin/input/Actions.h"
#include "standin/input/UserInput.h"
#include "standin/scenario/Scenario.h"
#include "standin/scenario/ScenarioRunner.h"
#include "standin/scenario/Session.h"
#include "standin/simhost/SimulatedHost.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PanelScene.h"
#include "tests/support/WarningGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TQ_HAVE_SANITIZER 1
#endif

namespace {

const QString kSemi = QStringLiteral("_Semi");

// Exit codes of -replay.
constexpr int kReplayPassed = 0;
constexpr int kReplayFailed = 3;
constexpr int kReplayInvalid = 4;
constexpr int kReplayUnreadable = 5;

// The steps a session keeps, for its crash record and its minimising.
constexpr int kRingSteps = 1000;

// The time a step may take at most, on average, before QtTest ends the run (a release build takes about half
// a millisecond, a sanitizer build ten times that), and the time for the rest.
#ifdef TQ_HAVE_SANITIZER
constexpr quint64 kStepBudgetMs = 20;
#else
constexpr quint64 kStepBudgetMs = 5;
#endif
constexpr quint64 kBaseBudgetMs = 300000;
constexpr quint64 kDefaultSteps = 20000;

// ---------------------------------------------------------------------------------------------------------------
// Names

// What the edit commit makes of a text before the tab's marker is added.
QString Cleaned(const QString& text)
{
    QString name = tq::BaseName(text);
    name.remove(QLatin1Char('_'));
    return name;
}

QStringList Derived(const QString& name)
{
    const QString base = tq::BaseName(name);
    const QString cleaned = Cleaned(name);
    return {name, base, name + kSemi, base + kSemi, cleaned, cleaned + kSemi};
}

// The odd names the host answers with, besides ordinary ones.
const QStringList& NamePool()
{
    static const QStringList pool = [] {
        QStringList names = {// ordinary groups, default and custom
                             "Arm", "Arm_Semi", "UpperArm", "Leg", "Leg_Semi_L", "Neck", "Head_Semi", "Torso_Semi",
                             "Belt", "Belt_Semi_2", "Collar_Semi", "Cap_semi",
                             // the marker at the start, in the middle and twice
                             "_Semi", "_SemiArm", "Arm_Semi_L", "Arm_Semi_Semi", "_Semi_Semi", "Leg_Semi_x_Semi",
                             // names that differ only in case
                             "arm", "ARM", "arm_Semi", "Arm_semi", "ARM_SEMI",
                             // names the New command builds or meets
                             "New custom group", "New custom group 1", "New custom group_Semi", "Newcustomgroup",
                             // underscores only, and nothing at all
                             "_", "__", ""};
        // characters outside the Basic Multilingual Plane
        names << QString::fromUtf8("Arm\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9D\x94\x84rm_Semi")
              << QString::fromUtf8("\xF0\x90\x8D\x88_\xF0\x90\x8D\x88");
        // names of 10,000 characters, one with the marker in the middle
        names << QStringLiteral("Long") + QString(9996, QLatin1Char('x'))
              << QStringLiteral("Arm") + QString(4992, QLatin1Char('y')) + kSemi + QString(5000, QLatin1Char('z'));
        return names;
    }();
    return pool;
}

const QStringList kTypedTexts = {"Renamed", "my_group", "x_Semi_y", "",      "   ",   "_",     "__Semi",
                                 "Arm",     "arm",      "Arm_Semi", "Leg_L", "_Semi", "a_b_c", "New custom group"};

// ---------------------------------------------------------------------------------------------------------------
// Random numbers: the same sequence on every platform for a seed.

class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed ^ 0x9E3779B97F4A7C15ull) { Next(); }

    quint64 Next()
    {
        // splitmix64
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<quint64>(n)); }
    bool Percent(int p) { return Below(100) < p; }
    template <class T>
    const T& Pick(const QList<T>& list)
    {
        return list.at(Below(list.size()));
    }

private:
    quint64 m_state;
};

quint64 SessionSeed(quint64 seed, int session)
{
    Rng mix(seed * 1000003ull + static_cast<quint64>(session));
    return mix.Next();
}

// ---------------------------------------------------------------------------------------------------------------
// The scene each session starts from, as the stand-in application reads it.

QJsonObject InitialScene()
{
    const auto names = [](const QStringList& list) { return QJsonArray::fromStringList(list); };
    QJsonArray objects;
    objects.append(
        QJsonObject{{"handle", 1},
                    {"kind", "avatar"},
                    {"name", "Avery"},
                    {"meshes", QJsonArray{2}},
                    {"groups", names({"Arm", "Arm_Semi", "UpperArm", "Belt", "Belt_Semi_2", "Collar_Semi"})}});
    objects.append(QJsonObject{
        {"handle", 2},
        {"kind", "mesh"},
        {"name", "Avery body"},
        {"conformValues",
         QJsonObject{{"default", 0.5}, {"values", QJsonObject{{"0", 0.0}, {"3", -0.0}, {"5", 1e-6}}}, {"count", 8}}},
        {"groups", names({"Arm", "Arm_Semi", "Leg", "Leg_Semi", "Neck", "Head_Semi"})}});
    objects.append(
        QJsonObject{{"handle", 3}, {"kind", "cloth"}, {"name", "Shirt"}, {"groups", names({"Arm", "Torso_Semi"})}});
    objects.append(QJsonObject{{"handle", 4}, {"kind", "prop"}, {"name", "Lamp"}});
    objects.append(QJsonObject{{"handle", 5}, {"kind", "avatar"}, {"name", "Bare"}});
    return QJsonObject{{"objects", objects}, {"currentAvatar", 1}, {"selected", 2}, {"objectList", QJsonArray{1, 3}}};
}

const QList<int> kHandles = {0, 1, 2, 3, 4, 5, 99};
const QList<int> kSceneHandles = {1, 2, 3, 4, 5};

// ---------------------------------------------------------------------------------------------------------------
// One loaded module in the simulated host, driven step by step by the stand-in application's own scenario
// runner, with the panel's guarantees checked after every step.

struct Failure {
    QString kind;    // "crash", "warning" or the invariant's name
    QString message; // what was seen
};

enum class Outcome {
    Ran,      // done, every guarantee held
    Skipped,  // the step could not be done (a person could not reach the widget); nothing happened
    Violated, // done, and a guarantee did not hold
};

QJsonValue HandleJson(int handle)
{
    return handle == 0 ? QJsonValue() : QJsonValue(handle);
}

class Session {
public:
    explicit Session(const standin::SceneDocument& scene);

    bool IsStarted() const { return m_started; }
    QString StartError() const { return m_startError; }
    const Failure& LastFailure() const { return m_failure; }
    QString LastSkipReason() const { return m_skipReason; }

    // Runs the step through the stand-in application's scenario runner, then checks the guarantees.
    Outcome Run(const QJsonObject& step);

    // For the generator: what a person could reach now.
    QWidget* Section() { return m_fx.section(); }
    template <class T>
    T* Find(const QString& name)
    {
        QWidget* section = m_fx.section();
        return section ? section->findChild<T*>(name) : nullptr;
    }
    QLineEdit* OpenEditor() { return userinput::OpenItemEditor(m_fx.section()); }
    static bool Reachable(QWidget* widget, bool needEnabled) { return userinput::Reach(widget, needEnabled).Ok(); }
    sim::SimulatedHost& Host() { return m_fx.host; }

private:
    // What the step tells the guarantees beyond the host's calls: the names typed, the answers forced.
    void Note(const QJsonObject& step, const QString& typed);

    void Learn(const QString& name);
    void LearnValue(const QVariant& value);
    bool NamesAllowed(const QVariant& value, QString* offending) const;
    bool CheckInvariants();
    bool Violation(const QString& kind, const QString& message)
    {
        m_failure = {kind, message};
        return false;
    }
    bool Available() const;

    tq::ModuleFixture m_fx;
    // The stand-in host's session on the fixture's host, and the application's runner on the fixture's panel.
    standin::Session m_stage{m_fx.host};
    standin::ScenarioRunner m_runner{m_stage, [this] { return m_fx.section(); }, QString()};
    bool m_started = false;
    QString m_startError;
    Failure m_failure;
    QString m_skipReason;

    // Names the host gave or the user typed, and everything the panel may derive from them.
    QSet<QString> m_known;
    QSet<QString> m_allowed;
    // Operations whose answer is forced by a result override.
    QSet<QString> m_overridden;

    // What the section decided last, followed through the host's signals.
    bool m_insideEditMode = false;
    bool m_enabled = true;
    bool m_shown = true;
    ZD::EDialogMode m_modeBeforeSelection = ZD::DM_None;

public:
    // How often each guarantee was looked at, for the run's summary.
    static inline int s_buttonChecks = 0;
    static inline int s_stepsInsideEditMode = 0;
    static inline int s_namesChecked = 0;
};

Session::Session(const standin::SceneDocument& scene)
{
    if (!m_fx.isLoaded()) {
        m_startError = m_fx.lastError();
        return;
    }
    m_stage.ReplaceScene(scene);
    for (const QString& name : {QString(), QStringLiteral("New custom group")})
        Learn(name);

    ZD::CEventSender* sender = m_fx.host.eventSender();
    // Before the section's own connections: the mode a selection change meets.
    QObject::connect(sender, &ZD::CEventSender::ObjectSelectionChanged, sender,
                     [this] { m_modeBeforeSelection = m_fx.host.scene.dialogMode; });
    if (!m_fx.start()) {
        m_startError = m_fx.lastError();
        return;
    }
    // After the section's and the plug-in's connections: what their handlers decided.
    QObject::connect(sender, &ZD::CEventSender::DialogModeChanged, sender, [this](ZD::EDialogMode mode) {
        const bool noSection = mode == ZD::DM_NoSection53 || mode == ZD::DM_NoSection54;
        if (mode == ZD::DM_HideMeshEdit) {
            m_insideEditMode = true;
            m_shown = Available();
        } else if (!noSection && m_fx.host.scene.selected != 0) {
            m_insideEditMode = false;
        }
        m_enabled = Available();
    });
    QObject::connect(sender, &ZD::CEventSender::ObjectSelectionChanged, sender, [this] {
        if (m_modeBeforeSelection == ZD::DM_HideMeshEdit)
            m_shown = Available();
    });
    QObject::connect(sender, &ZD::CEventSender::FileLoaded, sender, [this] { m_shown = Available(); });
    for (auto signal : {&ZD::CEventSender::Played, &ZD::CEventSender::Stopped})
        QObject::connect(sender, signal, sender, [this] { m_enabled = !m_fx.host.scene.playing; });
    m_fx.clearCalls();
    tq::takeWarnings();
    m_started = true;
}

bool Session::Available() const
{
    const sim::Scene& scene = m_fx.host.scene;
    if (scene.dialogMode == ZD::DM_HideMeshEdit)
        return true;
    if (scene.dialogMode == ZD::DM_NoSection53 || scene.dialogMode == ZD::DM_NoSection54)
        return false;
    return scene.selected != 0;
}

void Session::Learn(const QString& name)
{
    if (m_known.contains(name))
        return;
    m_known.insert(name);
    for (const QString& once : Derived(name)) {
        for (const QString& twice : Derived(once))
            m_allowed.insert(twice);
    }
}

void Session::LearnValue(const QVariant& value)
{
    if (value.type() == QVariant::String)
        Learn(value.toString());
    else if (value.type() == QVariant::List)
        for (const QVariant& entry : value.toList())
            LearnValue(entry);
}

bool Session::NamesAllowed(const QVariant& value, QString* offending) const
{
    if (value.type() == QVariant::String) {
        if (m_allowed.contains(value.toString()))
            return true;
        *offending = value.toString();
        return false;
    }
    if (value.type() == QVariant::List) {
        for (const QVariant& entry : value.toList()) {
            if (!NamesAllowed(entry, offending))
                return false;
        }
    }
    return true;
}

Outcome Session::Run(const QJsonObject& step)
{
    m_fx.clearCalls();
    m_skipReason.clear();
    // The editor takes only what it can show (no lone surrogates): its own text is what the user typed.
    QString typed;
    QMetaObject::Connection watch;
    if (step.value("do").toString() == QLatin1String("edit")) {
        Learn(step.value("text").toString());
        if (QLineEdit* editor = OpenEditor())
            watch = QObject::connect(editor, &QLineEdit::textChanged, [&typed](const QString& text) { typed = text; });
    }
    QString error;
    const bool done = m_runner.RunStep(step, error);
    QObject::disconnect(watch);
    if (!done) {
        m_skipReason = error;
        return Outcome::Skipped;
    }
    Note(step, typed);
    return CheckInvariants() ? Outcome::Ran : Outcome::Violated;
}

void Session::Note(const QJsonObject& step, const QString& typed)
{
    if (!typed.isNull())
        Learn(typed);
    const QJsonObject result = step.value("result").toObject();
    if (step.value("do").toString() != QLatin1String("setAnswer") || result.isEmpty())
        return;
    if (result.value("code").isNull())
        m_overridden.remove(result.value("operation").toString());
    else
        m_overridden.insert(result.value("operation").toString());
}

bool Session::CheckInvariants()
{
    const QStringList warnings = tq::takeWarnings();
    if (!warnings.isEmpty())
        return Violation(QStringLiteral("warning"), warnings.join(QLatin1Char('\n')));

    // Names: the host's answers are learnt in call order, so a name counts from the call that gave it.
    const std::vector<sim::HostCall>& calls = m_fx.host.journal().calls();
    int lastShow = -1;
    int lastRename = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        const sim::HostCall& call = calls[static_cast<std::size_t>(i)];
        QString offending;
        ++s_namesChecked;
        for (const QVariant& argument : call.args) {
            if (!NamesAllowed(argument, &offending)) {
                const QString shown = offending.size() > 60 ? offending.left(60) + QStringLiteral("...") : offending;
                return Violation(QStringLiteral("unknown name"),
                                 QStringLiteral("%1 passes \"%2\", a name neither the host gave nor the panel built")
                                     .arg(call.name, shown));
            }
        }
        LearnValue(call.out);
        LearnValue(call.result);
        if (call.name == QLatin1String("GetObjectList"))
            lastShow = i;
        if (call.name == QLatin1String("SetHideGroup") && call.args.size() == 3 && !call.args[1].toBool() &&
            call.args[2].toBool())
            lastRename = i;
    }

    const ZD::CAutoHideMeshSection* state = m_fx.state();
    auto* tabs = Find<QTabWidget>(QStringLiteral("qtTabWidget"));
    auto* general = Find<QListWidget>(QStringLiteral("qtGeneralListWidget"));
    auto* semi = Find<QListWidget>(QStringLiteral("qtSemiListWidget"));
    if (!state || !tabs || !general || !semi)
        return Violation(QStringLiteral("form"), QStringLiteral("the section lost its form"));

    const int tab = tabs->currentIndex();
    if (tab == 0 || tab == 1) {
        QListWidget* expected = tab == 0 ? general : semi;
        if (state->CurrentTab() != tab || state->CurrentList() != expected)
            return Violation(QStringLiteral("current list"),
                             QStringLiteral("tab %1 is current, the section holds tab %2 and the %3 list")
                                 .arg(tab)
                                 .arg(state->CurrentTab())
                                 .arg(state->CurrentList() == general ? "General"
                                      : state->CurrentList() == semi  ? "Semi"
                                                                      : "other"));
    }

    // The buttons, right after the current group was shown (and no rename since, which changes the item).
    if (m_insideEditMode)
        ++s_stepsInsideEditMode;
    if (lastShow >= 0 && lastRename < lastShow && state->CurrentList()) {
        ++s_buttonChecks;
        auto* custom = Find<QRadioButton>(QStringLiteral("qtCustomHideGroupRadioButton"));
        const bool customMode = custom && custom->isChecked();
        const QListWidgetItem* item = state->CurrentList()->currentItem();
        const sim::Scene& scene = m_fx.host.scene;
        QString expected;
        if (item && customMode) {
            expected = QStringLiteral("Assign=1 Rename=1 New=1 Delete=1");
        } else if (item) {
            const QStringList names = m_overridden.contains(QStringLiteral("GetHideGroupNames"))
                                          ? QStringList()
                                          : scene.GroupNames(scene.currentAvatar);
            const bool held = scene.currentAvatar != scene.selected && names.contains(item->text());
            expected = QStringLiteral("Assign=1 Rename=0 New=0 Delete=%1").arg(held ? 1 : 0);
        } else {
            expected = QStringLiteral("Assign=0 Rename=0 New=%1 Delete=0").arg(customMode ? 1 : 0);
        }
        if (m_fx.buttonStates() != expected)
            return Violation(QStringLiteral("buttons"),
                             QStringLiteral("the group buttons are \"%1\", expected \"%2\" (%3, %4)")
                                 .arg(m_fx.buttonStates(), expected,
                                      customMode ? QStringLiteral("custom mode") : QStringLiteral("default mode"),
                                      item ? QStringLiteral("current item \"%1\"").arg(item->text().left(60))
                                           : QStringLiteral("no current item")));
    }

    auto* area = Find<QWidget>(QStringLiteral("qtAutoHideMeshWidget"));
    QWidget* section = m_fx.section();
    if (!area)
        return Violation(QStringLiteral("form"), QStringLiteral("the section lost its edit-mode area"));
    if (area->isVisibleTo(section) != m_insideEditMode)
        return Violation(
            QStringLiteral("edit area"),
            QStringLiteral("the edit-mode area is %1, but the section is %2 the edit mode")
                .arg(area->isVisibleTo(section) ? "shown" : "hidden", m_insideEditMode ? "inside" : "outside"));
    if (section->isEnabled() != m_enabled)
        return Violation(QStringLiteral("enabled"),
                         QStringLiteral("the section is %1, its last decision was %2")
                             .arg(section->isEnabled() ? "enabled" : "disabled", m_enabled ? "enabled" : "disabled"));
    if (section->isHidden() == m_shown)
        return Violation(QStringLiteral("shown"),
                         QStringLiteral("the section is %1, its last decision was %2")
                             .arg(section->isHidden() ? "hidden" : "shown", m_shown ? "shown" : "hidden"));
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The generator: a step a person or the host could take now.

const QStringList kButtons = {"qtNewPushButton",
                              "qtRenamePushButton",
                              "qtDeletePushButton",
                              "qtAsignGroupPushButton",
                              "qtDisplayPushButton",
                              "qtDefaultHideGroupRadioButton",
                              "qtCustomHideGroupRadioButton",
                              "qtAutoHideMeshPushButton",
                              "qtAutoHideMeshPushButton",
                              "qtExpandPushButton",
                              "qtGrowPushButton",
                              "qtShrinkPushButton",
                              "qtMirrorPushButton",
                              "qtSelectNotConformPushButton",
                              "qtCullBackfaceCheckBox"};
const QStringList kColorButtons = {"qtAvatarColorButton", "qtClothColorButton"};
const QStringList kKeys = {"Down", "Up", "Home", "End", "PgDown", "F2", "Return", "Space", "Del", "Ins", "Ctrl+F"};
const QList<int> kModes = {0, 52, 52, 53, 54, 7, 0};
const QStringList kOperations = {"GetHideGroupNames", "SetHideGroup",  "RemoveHideGroup", "GetObjectList",
                                 "ShowHideGroup",     "SetDialogMode", "GetAvatarMeshes", "SelectElements"};

QJsonArray RandomNames(Rng& rng)
{
    QJsonArray names;
    const int count = rng.Below(7);
    const QStringList& pool = NamePool();
    for (int i = 0; i < count; ++i) {
        // The long names are heavy to lay out: rare.
        QString name = pool.at(rng.Below(pool.size()));
        if (name.size() > 100 && rng.Percent(70))
            name = pool.at(rng.Below(12));
        names.append(name);
        if (rng.Percent(15))
            names.append(name); // a duplicate
    }
    return names;
}

QJsonObject RandomAnswer(Rng& rng, Session& session)
{
    switch (rng.Below(9)) {
    case 0: {
        QJsonArray handles;
        const int count = rng.Below(3);
        for (int i = 0; i < count; ++i)
            handles.append(rng.Pick(kHandles));
        return {{"do", "setAnswer"}, {"objectList", handles}};
    }
    case 1:
        return {{"do", "setAnswer"}, {"selected", HandleJson(rng.Pick(kHandles))}};
    case 2:
        return {{"do", "setAnswer"}, {"currentAvatar", HandleJson(rng.Pick(kHandles))}};
    case 3:
    case 4:
        return {{"do", "setAnswer"},
                {"groups", QJsonObject{{"object", rng.Pick(kSceneHandles)}, {"groups", RandomNames(rng)}}}};
    case 5: {
        // Now and then a name the avatar already has.
        QJsonValue name;
        if (rng.Percent(60)) {
            const QStringList held = session.Host().scene.GroupNames(session.Host().scene.currentAvatar);
            name = held.isEmpty() || rng.Percent(30) ? QJsonValue(rng.Pick(NamePool())) : QJsonValue(rng.Pick(held));
        }
        return {{"do", "setAnswer"}, {"uniqueName", name}};
    }
    case 6: {
        const QList<qint64> codes = {1, 2147483648ll, 2147483653ll, -1};
        QJsonValue code = rng.Percent(50) ? QJsonValue() : QJsonValue(static_cast<double>(rng.Pick(codes)));
        return {{"do", "setAnswer"}, {"result", QJsonObject{{"operation", rng.Pick(kOperations)}, {"code", code}}}};
    }
    case 7:
        return {{"do", "setAnswer"}, {"dialogMode", rng.Pick(kModes)}};
    default:
        return {{"do", "setAnswer"}, {"pick", QJsonObject{{"2", QJsonArray{0, 1, 3}}, {"1", QJsonArray{2}}}}};
    }
}

QJsonObject NextStep(Rng& rng, Session& session)
{
    QLineEdit* editor = session.OpenEditor();
    if (editor && rng.Percent(60)) {
        if (rng.Percent(15))
            return {{"do", "editCancel"}};
        QString text = rng.Pick(kTypedTexts);
        // QTest (and so the stand-in application) types ASCII only.
        const QString pooled = rng.Pick(NamePool()).left(300);
        const bool ascii = std::all_of(pooled.begin(), pooled.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii && rng.Percent(10))
            text = pooled;
        return {{"do", "edit"}, {"text", text}};
    }
    const int roll = rng.Below(100);
    if (roll < 34) {
        QStringList visible;
        for (const QString& name : kButtons) {
            if (Session::Reachable(session.Find<QWidget>(name), false))
                visible.append(name);
        }
        // The custom mode and its commands open the item editors: a little more often.
        QStringList editing;
        for (const QString& name : {QStringLiteral("qtCustomHideGroupRadioButton"), QStringLiteral("qtNewPushButton"),
                                    QStringLiteral("qtRenamePushButton")}) {
            if (visible.contains(name))
                editing.append(name);
        }
        if (!editing.isEmpty() && rng.Percent(40))
            return {{"do", "click"}, {"name", rng.Pick(editing)}};
        if (!visible.isEmpty())
            return {{"do", "click"}, {"name", rng.Pick(visible)}};
    } else if (roll < 48) {
        auto* tabs = session.Find<QTabWidget>(QStringLiteral("qtTabWidget"));
        const QString name = tabs && tabs->currentIndex() == 1 ? QStringLiteral("qtSemiListWidget")
                                                               : QStringLiteral("qtGeneralListWidget");
        auto* list = session.Find<QListWidget>(name);
        if (Session::Reachable(list, true) && list->count() > 0)
            return {{"do", "listClick"}, {"name", name}, {"row", rng.Below(list->count())}};
    } else if (roll < 53) {
        if (Session::Reachable(session.Find<QTabWidget>(QStringLiteral("qtTabWidget")), true))
            return {{"do", "tab"}, {"index", rng.Below(2)}};
    } else if (roll < 56) {
        auto* combo = session.Find<QComboBox>(QStringLiteral("qtSortComboBox"));
        if (Session::Reachable(combo, true) && combo->count() > 0)
            return {{"do", "combo"}, {"text", combo->itemText(rng.Below(combo->count()))}};
    } else if (roll < 60) {
        for (const char* name : {"qtGeneralListWidget", "qtSemiListWidget"}) {
            if (Session::Reachable(session.Find<QListWidget>(QLatin1String(name)), true))
                return {{"do", "listKey"}, {"name", QLatin1String(name)}, {"key", rng.Pick(kKeys)}};
        }
    } else if (roll < 65) {
        const QString name = rng.Pick(kColorButtons);
        if (Session::Reachable(session.Find<QColorButton>(name), true)) {
            const int kind = rng.Below(4);
            if (kind == 0)
                return {{"do", "undo"}, {"name", name}};
            if (kind == 1)
                return {{"do", "redo"}, {"name", name}};
            return {{"do", "color"},
                    {"name", name},
                    {"color", QColor::fromRgb(static_cast<QRgb>(rng.Next() & 0xFFFFFF)).name()}};
        }
    } else if (roll < 68) {
        if (Session::Reachable(session.Find<QComboDoubleSpinBox>(QStringLiteral("qtToleranceComboDoubleSpinBox")),
                               true)) {
            if (rng.Percent(50))
                return {{"do", "tolerance"}, {"value", QList<double>{0.0, 0.1, 0.25, 1e-7, 2.5, 100.0}[rng.Below(6)]}};
            return {{"do", "tolerance"}, {"type", QStringList{"0.5", "1e-3", "abc", "", "-1"}[rng.Below(5)]}};
        }
    } else if (roll < 74) {
        return {{"do", "select"}, {"handle", HandleJson(rng.Pick(kHandles))}};
    } else if (roll < 76) {
        return {{"do", "setAvatar"}, {"handle", HandleJson(rng.Pick(kHandles))}};
    } else if (roll < 84) {
        return {{"do", "dialogMode"}, {"mode", rng.Pick(kModes)}};
    } else if (roll < 87) {
        return {{"do", "loadFile"}};
    } else if (roll < 89) {
        return {{"do", rng.Percent(40) ? "play" : "stop"}};
    } else if (roll < 99) {
        return RandomAnswer(rng, session);
    } else {
        return {{"do", "dump"}, {"label", "random"}};
    }
    // What was chosen cannot be reached now: the host acts instead.
    return rng.Percent(50) ? QJsonObject{{"do", "dialogMode"}, {"mode", 52}}
                           : QJsonObject{{"do", "select"}, {"handle", HandleJson(rng.Pick(kHandles))}};
}

// ---------------------------------------------------------------------------------------------------------------
// Replays and the shortest failing step list.

struct Verdict {
    bool fails = false;
    bool invalid = false; // a step could not be done
    Failure failure;
};

Verdict ReplayInProcess(const standin::SceneDocument& scene, const std::vector<QJsonObject>& steps)
{
    Verdict verdict;
    Session session(scene);
    if (!session.IsStarted()) {
        verdict.invalid = true;
        verdict.failure = {QStringLiteral("start"), session.StartError()};
        return verdict;
    }
    for (const QJsonObject& step : steps) {
        switch (session.Run(step)) {
        case Outcome::Ran:
            break;
        case Outcome::Skipped:
            verdict.invalid = true;
            verdict.failure = {QStringLiteral("skipped"), session.LastSkipReason()};
            return verdict;
        case Outcome::Violated:
            verdict.fails = true;
            verdict.failure = session.LastFailure();
            return verdict;
        }
    }
    return verdict;
}

QByteArray ScenarioJson(const QJsonValue& scene, const std::vector<QJsonObject>& steps, const QString& description)
{
    QJsonArray array;
    for (const QJsonObject& step : steps)
        array.append(step);
    return standin::ScenarioText(scene, array, description);
}

// A scenario file as the stand-in application reads it, with its steps as the sessions take them.
struct ScenarioFile {
    standin::Scenario scenario;
    QJsonValue scene; // as written, to write the shortest list with
    std::vector<QJsonObject> steps;
};

// Reads path; says why on stderr when it cannot.
bool ReadScenarioFile(const QString& path, ScenarioFile& file)
{
    QString error;
    if (!standin::ReadScenario(path, file.scenario, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    file.scene = file.scenario.sceneValue;
    for (const QJsonValue step : file.scenario.steps)
        file.steps.push_back(step.toObject());
    return true;
}

// Where a session's steps come from: all it takes to draw them again.
struct Origin {
    quint64 seed = 0;
    int session = 0;
    int drawn = 0; // steps drawn, those that could not be done and were drawn again included
};

// The steps of a session drawn again from its seed: each that was done, up to the last drawn (not run here).
std::vector<QJsonObject> Regenerate(const standin::SceneDocument& scene, const Origin& origin)
{
    std::vector<QJsonObject> steps;
    Rng rng(SessionSeed(origin.seed, origin.session));
    Session session(scene);
    if (!session.IsStarted())
        return steps;
    for (int drawn = 1; drawn <= origin.drawn; ++drawn) {
        const QJsonObject step = NextStep(rng, session);
        if (drawn == origin.drawn) {
            steps.push_back(step);
            break;
        }
        const Outcome outcome = session.Run(step);
        if (outcome == Outcome::Skipped)
            continue;
        steps.push_back(step);
        if (outcome == Outcome::Violated)
            break;
    }
    tq::takeWarnings();
    return steps;
}

using Predicate = std::function<bool(const std::vector<QJsonObject>&)>;

// The shortest tail of the steps, of 16, 64, 256, ... of them and then all, that fails from a fresh module;
// tails shorter than from are not tried. None when not even all the steps fail.
std::optional<std::vector<QJsonObject>> FailingTail(const std::vector<QJsonObject>& steps, const Predicate& fails,
                                                    std::size_t from = 0)
{
    for (std::size_t length = 16;; length *= 4) {
        const std::size_t taken = std::min(length, steps.size());
        if (taken >= from) {
            std::vector<QJsonObject> tail(steps.end() - static_cast<std::ptrdiff_t>(taken), steps.end());
            if (fails(tail))
                return tail;
        }
        if (taken == steps.size())
            return std::nullopt;
    }
}

// Delta debugging: drops ever smaller chunks of steps while the rest still fails the same way.
std::vector<QJsonObject> Minimize(std::vector<QJsonObject> steps, const Predicate& fails, int budget)
{
    int chunks = 2;
    while (steps.size() >= 2 && budget > 0) {
        const int size = static_cast<int>(steps.size());
        chunks = std::min(chunks, size);
        bool reduced = false;
        for (int chunk = 0; chunk < chunks && budget > 0; ++chunk) {
            const int begin = size * chunk / chunks;
            const int end = size * (chunk + 1) / chunks;
            std::vector<QJsonObject> rest(steps.begin(), steps.begin() + begin);
            rest.insert(rest.end(), steps.begin() + end, steps.end());
            --budget;
            if (!rest.empty() && fails(rest)) {
                steps = std::move(rest);
                chunks = std::max(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (chunks >= size)
                break;
            chunks = std::min(size, chunks * 2);
        }
    }
    return steps;
}

QString OutputFolder()
{
    const QString folder = qEnvironmentVariable("TQ_RANDOM_OUTPUT", QStringLiteral(TQ_BINARY_DIR "/random-failures"));
    QDir().mkpath(folder);
    return folder;
}

QString Describe(const QString& what, quint64 seed, int session, const Failure& failure)
{
    return QStringLiteral("%1 (seed %2, session %3): %4: %5")
        .arg(what)
        .arg(seed)
        .arg(session)
        .arg(failure.kind, failure.message.left(400));
}

// ---------------------------------------------------------------------------------------------------------------
// The last steps of a session, kept for a failure as compact JSON texts, so that a crash handler can write them
// without allocating. One slot more than it keeps: the step being run is added before it is known to be done,
// and taking it back leaves the kept ones as they were.

class StepRing {
public:
    StepRing() : m_texts(kRingSteps + 1) {}

    void Clear() { m_count = 0; }
    void Add(const QJsonObject& step)
    {
        m_texts[Slot(m_count)] = QJsonDocument(step).toJson(QJsonDocument::Compact);
        ++m_count;
    }
    // Takes back the last step added (one that could not be done).
    void DropLast() { --m_count; }
    // Whether every step added since Clear is still kept.
    bool Whole() const { return m_count <= kRingSteps; }
    // The kept steps, oldest first.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (int i = m_count - std::min(m_count, kRingSteps); i < m_count; ++i)
            visit(m_texts[Slot(i)]);
    }
    std::vector<QJsonObject> Steps() const
    {
        std::vector<QJsonObject> steps;
        ForEach([&steps](const QByteArray& text) { steps.push_back(QJsonDocument::fromJson(text).object()); });
        return steps;
    }

private:
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index % (kRingSteps + 1)); }

    std::vector<QByteArray> m_texts;
    int m_count = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// A crash: the last steps of the session go to a file before the process dies, and a child process of this
// program minimises them, drawing the whole session again when they alone do not crash.

struct CrashRecord {
    QByteArray path;
    QByteArray head; // the scenario up to its first step
    // What goes around the steps, made beforehand: the handler allocates nothing.
    const QByteArray before{"\n    "};
    const QByteArray between{",\n    "};
    const QByteArray tail{"\n  ]\n}\n"};
    QByteArray self;
    QByteArray message;
    QByteArray seed;
    QByteArray session;
    std::array<char, 24> drawn = {};
    StepRing ring;
    bool armed = false;
};
CrashRecord g_crash;

void WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

void OnDeath()
{
    if (!g_crash.armed)
        return;
    g_crash.armed = false;
    const int fd = ::open(g_crash.path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, g_crash.head);
        bool started = false;
        g_crash.ring.ForEach([&](const QByteArray& text) {
            WriteAll(fd, started ? g_crash.between : g_crash.before);
            WriteAll(fd, text);
            started = true;
        });
        WriteAll(fd, g_crash.tail);
        ::close(fd);
    }
    WriteAll(2, g_crash.message);
    const pid_t child = ::fork();
    if (child == 0) {
        const char* arguments[] = {g_crash.self.constData(), "-minimize",          g_crash.path.constData(),
                                   g_crash.seed.constData(), g_crash.session.constData(), g_crash.drawn.data(),
                                   nullptr};
        ::execv(arguments[0], const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    if (child > 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}

void OnFatalSignal(int signal)
{
    OnDeath();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void ArmCrashRecord(const QString& path, const QJsonObject& scene, quint64 seed, int session)
{
    const QString description =
        QStringLiteral("The last steps (at most %1) of tst_random seed %2, session %3, before it crashed")
            .arg(kRingSteps)
            .arg(seed)
            .arg(session);
    const QByteArray whole = ScenarioJson(scene, {}, description);
    // Everything up to the empty step array; the steps follow as they run.
    const int steps = whole.lastIndexOf("\"steps\"");
    g_crash.head = whole.left(steps) + "\"steps\": [";
    g_crash.ring.Clear();
    g_crash.path = QFile::encodeName(path);
    g_crash.self = QFile::encodeName(QCoreApplication::applicationFilePath());
    g_crash.seed = QByteArray::number(seed);
    g_crash.session = QByteArray::number(session);
    g_crash.drawn.fill(0);
    g_crash.message = QStringLiteral("\ntst_random: crashed (seed %1, session %2)\nits last steps are in %3; "
                                     "minimising them:\n")
                          .arg(seed)
                          .arg(session)
                          .arg(path)
                          .toLocal8Bit();
    g_crash.armed = true;
}

// The crash record's count of the steps drawn, kept as text for the handler.
void NoteDrawn(int drawn)
{
    std::snprintf(g_crash.drawn.data(), g_crash.drawn.size(), "%d", drawn);
}

// ---------------------------------------------------------------------------------------------------------------
// A session's run: its steps drawn from its seed and done one by one.

struct SessionCount {
    int kept = 0;    // steps done
    int drawn = 0;   // steps drawn, those that could not be done included
    int skipped = 0; // steps that could not be done, drawn again
};

// Draws the session's steps and does them until length are done or one breaks a guarantee (Violated). Each
// drawn step is in the ring while it runs; one that cannot be done now is taken back and another drawn.
Outcome DrawAndRun(Rng& rng, Session& session, int length, StepRing& ring, SessionCount& count,
                   const std::function<void(const QJsonObject&)>& done)
{
    while (count.kept < length) {
        const QJsonObject step = NextStep(rng, session);
        NoteDrawn(++count.drawn);
        ring.Add(step);
        const Outcome outcome = session.Run(step);
        if (outcome == Outcome::Skipped) {
            ring.DropLast();
            ++count.skipped;
            continue;
        }
        ++count.kept;
        if (done)
            done(step);
        if (outcome == Outcome::Violated)
            return outcome;
    }
    return Outcome::Ran;
}

void InstallCrashHandlers()
{
#ifdef TQ_HAVE_SANITIZER
    // The sanitizer reports the faults itself and then calls back; an abort is UBSan's or Qt's own.
    __sanitizer_set_death_callback(OnDeath);
    std::signal(SIGABRT, OnFatalSignal);
#else
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, OnFatalSignal);
#endif
}

// Runs a scenario in a child process: whether it fails, and how.
Verdict ReplayInChild(const QJsonValue& scene, const std::vector<QJsonObject>& steps, const QString& folder)
{
    Verdict verdict;
    const QString path = folder + QStringLiteral("/candidate.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ScenarioJson(scene, steps, QString())) < 0) {
        verdict.invalid = true;
        return verdict;
    }
    file.close();
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-replay"), path});
    const quint64 budget = kBaseBudgetMs + steps.size() * kStepBudgetMs;
    if (!child.waitForFinished(static_cast<int>(std::min<quint64>(budget, INT_MAX)))) {
        child.kill();
        child.waitForFinished();
        verdict.invalid = true;
        return verdict;
    }
    if (child.exitStatus() == QProcess::CrashExit ||
        (child.exitCode() != kReplayPassed && child.exitCode() != kReplayFailed && child.exitCode() != kReplayInvalid &&
         child.exitCode() != kReplayUnreadable)) {
        verdict.fails = true;
        verdict.failure = {QStringLiteral("crash"), QStringLiteral("exit code %1").arg(child.exitCode())};
    } else if (child.exitCode() == kReplayFailed) {
        verdict.fails = true;
        verdict.failure = {QStringLiteral("invariant"), QString()};
    } else if (child.exitCode() != kReplayPassed) {
        verdict.invalid = true;
    }
    return verdict;
}

int ReplayMain(const QString& path)
{
    tq::installWarningGuard();
    ScenarioFile file;
    if (!ReadScenarioFile(path, file))
        return kReplayUnreadable;
    const Verdict verdict = ReplayInProcess(file.scenario.scene, file.steps);
    tq::takeWarnings();
    if (verdict.fails) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(verdict.failure.kind), qPrintable(verdict.failure.message));
        return kReplayFailed;
    }
    if (verdict.invalid) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(verdict.failure.kind), qPrintable(verdict.failure.message));
        return kReplayInvalid;
    }
    return kReplayPassed;
}

// origin: where the file's steps came from, when they are a crashed session's last steps.
int MinimizeMain(const QString& path, const std::optional<Origin>& origin)
{
    ScenarioFile file;
    if (!ReadScenarioFile(path, file))
        return 1;
    const QJsonValue& scene = file.scene;
    QTemporaryDir folder;
    const Verdict original = ReplayInChild(scene, file.steps, folder.path());
    // The shorter lists must fail as the original does; a crash record's steps crashed.
    const QString kind = original.fails ? original.failure.kind : QStringLiteral("crash");
    const Predicate fails = [&](const std::vector<QJsonObject>& candidate) {
        const Verdict verdict = ReplayInChild(scene, candidate, folder.path());
        return verdict.fails && verdict.failure.kind == kind;
    };
    std::optional<std::vector<QJsonObject>> failing;
    if (original.fails) {
        failing = FailingTail(file.steps, fails);
    } else if (origin) {
        std::fprintf(stderr, "tst_random: the last steps do not crash from a fresh module; drawing the %d steps of "
                             "the session again\n",
                     origin->drawn);
        failing = FailingTail(Regenerate(file.scenario.scene, *origin), fails, file.steps.size() + 1);
    }
    if (!failing) {
        std::fprintf(stderr, "tst_random: %s does not fail when replayed; left as it is\n", qPrintable(path));
        return 1;
    }
    const std::vector<QJsonObject> shortest = Minimize(*failing, fails, 400);
    const QString target = QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                           QStringLiteral("-shortest.json");
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(ScenarioJson(
            scene, shortest,
            QStringLiteral("Shortest step list found that still fails (%1) of %2").arg(kind, path))) < 0) {
        std::fprintf(stderr, "tst_random: cannot write %s\n", qPrintable(target));
        return 1;
    }
    std::fprintf(stderr, "tst_random: %d of %d steps still fail (%s); written to %s\n",
                 static_cast<int>(shortest.size()), static_cast<int>(failing->size()), qPrintable(kind),
                 qPrintable(target));
    return 0;
}

quint64 SettingOf(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

class TestRandom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void randomSessions();
    void shortestFailingList();
    void failingTailIsTheShortestThatFails();
    void ringKeepsTheLastStepsAndTakesOneBack();
    void sessionIsDrawnAgainFromItsSeed();
    void generatedScenarioRunsInTheApplication();
};

void TestRandom::initTestCase()
{
    tq::installWarningGuard();
}

void TestRandom::cleanup()
{
    TQ_VERIFY_NO_WARNINGS();
}

void TestRandom::randomSessions()
{
    const quint64 seed = SettingOf("TQ_RANDOM_SEED", 1);
    const int total = static_cast<int>(SettingOf("TQ_RANDOM_STEPS", kDefaultSteps));
    const int perSession = std::max(1, static_cast<int>(SettingOf("TQ_RANDOM_SESSION_STEPS", 400)));
    const QJsonObject scene = InitialScene();
    standin::SceneDocument document;
    QString error;
    QVERIFY2(standin::ParseScene(scene, document, error), qPrintable(error));
    const QString folder = OutputFolder();
    InstallCrashHandlers();

    int done = 0;
    int skipped = 0;
    QMap<QString, int> kinds;
    QElapsedTimer clock;
    clock.start();
    for (int index = 0; done < total; ++index) {
        Rng rng(SessionSeed(seed, index));
        auto session = std::make_unique<Session>(document);
        QVERIFY2(session->IsStarted(), qPrintable(session->StartError()));
        const QString crashPath = folder + QStringLiteral("/seed%1-session%2-crash.json").arg(seed).arg(index);
        ArmCrashRecord(crashPath, scene, seed, index);
        StepRing& ring = g_crash.ring;
        SessionCount count;
        const Outcome outcome = DrawAndRun(rng, *session, std::min(perSession, total - done), ring, count,
                                           [&kinds](const QJsonObject& step) { ++kinds[step.value("do").toString()]; });
        g_crash.armed = false;
        skipped += count.skipped;
        done += count.kept;
        if (outcome != Outcome::Violated)
            continue;

        const Failure failure = session->LastFailure();
        // The replays load the module afresh: Qt hands every loader of a library the same plug-in object.
        session.reset();
        const QString headline = Describe(QStringLiteral("step %1 failed").arg(count.kept), seed, index, failure);
        std::fprintf(stderr, "tst_random: %s\nminimising its last %d steps...\n", qPrintable(headline),
                     std::min(count.kept, kRingSteps));
        const Predicate fails = [&](const std::vector<QJsonObject>& candidate) {
            const Verdict verdict = ReplayInProcess(document, candidate);
            tq::takeWarnings();
            return verdict.fails && verdict.failure.kind == failure.kind;
        };
        std::optional<std::vector<QJsonObject>> failing = FailingTail(ring.Steps(), fails);
        if (!failing && !ring.Whole()) {
            std::fprintf(stderr, "tst_random: they do not fail from a fresh module; drawing the %d steps of the "
                                 "session again...\n",
                         count.drawn);
            failing = FailingTail(Regenerate(document, {seed, index, count.drawn}), fails, kRingSteps + 1);
        }
        std::vector<QJsonObject> shortest = Minimize(failing ? *failing : ring.Steps(), fails, 600);
        const Verdict check = ReplayInProcess(document, shortest);
        tq::takeWarnings();
        shortest.push_back(QJsonObject{{"do", "dump"},
                                       {"label", "after the failing step"},
                                       {"scene", true},
                                       {"note", check.failure.message.left(2000)}});
        const QString path = folder + QStringLiteral("/seed%1-session%2.json").arg(seed).arg(index);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ScenarioJson(scene, shortest, headline));
        file.close();
        QFAIL(qPrintable(QStringLiteral("%1\nThe shortest failing step list (%2 steps) is in %3; replay it with: "
                                        "tst_random -replay %3, or zendral-standin --script %3")
                             .arg(headline)
                             .arg(shortest.size() - 1)
                             .arg(path)));
    }
    qInfo("tst_random: %d steps (seed %llu, %d sessions of up to %d steps; %d unreachable choices redrawn) in %.1f s",
          done, static_cast<unsigned long long>(seed), (total + perSession - 1) / perSession, perSession, skipped,
          clock.elapsed() / 1000.0);
    QStringList histogram;
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        histogram.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    qInfo("tst_random: steps by kind: %s; %d steps inside the edit mode; button states checked %d times; %d host "
          "calls checked for their names",
          qPrintable(histogram.join(QStringLiteral(", "))), Session::s_stepsInsideEditMode, Session::s_buttonChecks,
          Session::s_namesChecked);
}

// The minimiser finds the two steps that make a failure among many that do not matter.
void TestRandom::shortestFailingList()
{
    std::vector<QJsonObject> steps;
    for (int i = 0; i < 300; ++i)
        steps.push_back({{"do", "click"}, {"name", QStringLiteral("b%1").arg(i)}});
    const auto fails = [](const std::vector<QJsonObject>& candidate) {
        bool first = false;
        for (const QJsonObject& step : candidate) {
            const QString name = step.value("name").toString();
            if (name == QLatin1String("b41"))
                first = true;
            else if (first && name == QLatin1String("b277"))
                return true;
        }
        return false;
    };
    const std::vector<QJsonObject> shortest = Minimize(steps, fails, 10000);
    QCOMPARE(static_cast<int>(shortest.size()), 2);
    QCOMPARE(shortest[0].value("name").toString(), QStringLiteral("b41"));
    QCOMPARE(shortest[1].value("name").toString(), QStringLiteral("b277"));
}

// A long session's failure starts from the shortest tail of its steps (16, 64, 256, ... steps) that still fails.
void TestRandom::failingTailIsTheShortestThatFails()
{
    std::vector<QJsonObject> steps;
    for (int i = 0; i < 3000; ++i)
        steps.push_back({{"do", "click"}, {"name", QStringLiteral("b%1").arg(i)}});
    const auto failsWith = [](QStringList names) {
        return [names](const std::vector<QJsonObject>& candidate) {
            QStringList left = names;
            for (const QJsonObject& step : candidate)
                left.removeAll(step.value("name").toString());
            return left.isEmpty();
        };
    };
    const auto lengthOf = [](const std::optional<std::vector<QJsonObject>>& tail) {
        return tail ? static_cast<int>(tail->size()) : -1;
    };
    QCOMPARE(lengthOf(FailingTail(steps, failsWith({"b2990"}))), 16);
    QCOMPARE(lengthOf(FailingTail(steps, failsWith({"b2990", "b2900"}))), 256);
    QCOMPARE(lengthOf(FailingTail(steps, failsWith({"b2990", "b3"}))), 3000);
    QCOMPARE(lengthOf(FailingTail(steps, failsWith({"b2990", "none"}))), -1);
    // Tails shorter than asked for are not tried again.
    QList<int> tried;
    const auto counted = [&tried, fails = failsWith({"b2990"})](const std::vector<QJsonObject>& candidate) {
        tried.append(static_cast<int>(candidate.size()));
        return fails(candidate);
    };
    QCOMPARE(lengthOf(FailingTail(steps, counted, 1001)), 1024);
    QCOMPARE(tried, QList<int>{1024});
    const std::optional<std::vector<QJsonObject>> tail = FailingTail(steps, failsWith({"b2990"}));
    QVERIFY(tail);
    QCOMPARE(tail->front().value("name").toString(), QStringLiteral("b2984"));
    QCOMPARE(tail->back().value("name").toString(), QStringLiteral("b2999"));
}

// The ring keeps the last kRingSteps steps in order; a step taken back (it could not be done) leaves them whole.
void TestRandom::ringKeepsTheLastStepsAndTakesOneBack()
{
    const auto step = [](int i) { return QJsonObject{{"do", "click"}, {"name", QStringLiteral("b%1").arg(i)}}; };
    StepRing ring;
    for (int i = 0; i < kRingSteps; ++i)
        ring.Add(step(i));
    QVERIFY(ring.Whole());
    for (int i = kRingSteps; i < kRingSteps + 500; ++i) {
        ring.Add(step(i));
        ring.Add(step(-1));
        ring.DropLast();
    }
    QVERIFY(!ring.Whole());
    const std::vector<QJsonObject> kept = ring.Steps();
    QCOMPARE(static_cast<int>(kept.size()), kRingSteps);
    for (int i = 0; i < kRingSteps; ++i)
        QCOMPARE(kept[static_cast<std::size_t>(i)], step(500 + i));
}

// The steps of a session, drawn again from its seed, are the steps it ran: a failure can be rebuilt from the
// ring and the seed alone.
void TestRandom::sessionIsDrawnAgainFromItsSeed()
{
    const QJsonObject scene = InitialScene();
    standin::SceneDocument document;
    QString error;
    QVERIFY2(standin::ParseScene(scene, document, error), qPrintable(error));
    const quint64 seed = SettingOf("TQ_RANDOM_SEED", 1);
    const int index = 7;
    StepRing ring;
    SessionCount count;
    {
        Rng rng(SessionSeed(seed, index));
        Session session(document);
        QVERIFY2(session.IsStarted(), qPrintable(session.StartError()));
        QCOMPARE(DrawAndRun(rng, session, kRingSteps + 200, ring, count, {}), Outcome::Ran);
    }
    QVERIFY(!ring.Whole());

    const std::vector<QJsonObject> again = Regenerate(document, {seed, index, count.drawn});
    QCOMPARE(static_cast<int>(again.size()), count.kept);
    const std::vector<QJsonObject> kept = ring.Steps();
    QVERIFY(std::equal(kept.begin(), kept.end(), again.end() - static_cast<std::ptrdiff_t>(kept.size())));
}

// A failing list is only worth its file if the stand-in application can replay it: a generated session, as
// it would be written, runs there step for step.
void TestRandom::generatedScenarioRunsInTheApplication()
{
    const QString app = QStringLiteral(TQ_BINARY_DIR "/bin/zendral-standin");
    if (!QFileInfo(app).isExecutable())
        QSKIP("the stand-in application is not built");
    const QJsonObject scene = InitialScene();
    standin::SceneDocument document;
    QString error;
    QVERIFY2(standin::ParseScene(scene, document, error), qPrintable(error));
    Rng rng(SessionSeed(SettingOf("TQ_RANDOM_SEED", 1), -1));
    Session session(document);
    QVERIFY2(session.IsStarted(), qPrintable(session.StartError()));
    std::vector<QJsonObject> steps;
    while (steps.size() < 150) {
        const QJsonObject step = NextStep(rng, session);
        const Outcome outcome = session.Run(step);
        if (outcome == Outcome::Skipped)
            continue;
        QVERIFY2(outcome == Outcome::Ran, qPrintable(session.LastFailure().message));
        steps.push_back(step);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("generated.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ScenarioJson(scene, steps, QStringLiteral("generated")));
    file.close();
    QProcess replay;
    replay.setProcessChannelMode(QProcess::MergedChannels);
    replay.start(app, {QStringLiteral("--script"), path, QStringLiteral("--trace"), folder.filePath("trace.jsonl")});
    QVERIFY(replay.waitForFinished(300000));
    QVERIFY2(replay.exitStatus() == QProcess::NormalExit && replay.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(replay.readAll())));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("-replay"))
        return ReplayMain(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("-minimize"))
        return MinimizeMain(arguments[2], std::nullopt);
    if (arguments.size() == 6 && arguments[1] == QLatin1String("-minimize"))
        return MinimizeMain(arguments[2],
                            Origin{arguments[3].toULongLong(), arguments[4].toInt(), arguments[5].toInt()});
    // QtTest ends a test function after five minutes unless told otherwise: the sessions get the time their
    // steps take.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const quint64 budget = kBaseBudgetMs + SettingOf("TQ_RANDOM_STEPS", kDefaultSteps) * kStepBudgetMs;
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::min<quint64>(budget, INT_MAX)));
    }
    TestRandom test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_random.moc"
