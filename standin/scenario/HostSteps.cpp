// The steps of the host: its events, the answers it will give, and the runner's own dumps and waits.

#include "standin/scenario/ScenarioRunner.h"

#include "standin/input/Actions.h"
#include "standin/scenario/JsonFields.h"
#include "standin/scenario/PanelState.h"
#include "standin/scenario/Scenario.h"
#include "standin/scenario/Session.h"
#include "standin/scenario/Steps.h"

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>

namespace standin {

// Goes through the session, unlike the "selected" key of SetAnswer, which writes the scene's field
// without a signal. The handle is read into a local first, so a bad field changes nothing.
bool ScenarioRunner::Select(const QJsonObject& step, QString& error)
{
    ZD::ObjectHandle handle = 0;
    if (!ReadHandleField(step, "handle", QStringLiteral("\"handle\" must name the object to select (null for none)"),
                         handle, error))
        return false;
    m_session.SelectObject(handle);
    return true;
}

// Like Select, this hands the session a handle only once the field has been read; the
// "currentAvatar" key of SetAnswer sets the scene's value directly.
bool ScenarioRunner::SetAvatar(const QJsonObject& step, QString& error)
{
    ZD::ObjectHandle handle = 0;
    if (!ReadHandleField(step, "handle", QStringLiteral("\"handle\" must name the avatar (null for none)"), handle,
                         error))
        return false;
    m_session.SetCurrentAvatar(handle);
    return true;
}

// Announces the mode through the session, where the "dialogMode" key of SetAnswer only stores it.
// The number is cast without a check against the enum's values, so a scenario can send a mode the
// enum does not name.
bool ScenarioRunner::DialogMode(const QJsonObject& step, QString& error)
{
    int mode = 0;
    if (!ReadInteger(step.value(QStringLiteral("mode")), QStringLiteral("mode"), mode, error))
        return false;
    m_session.AnnounceDialogMode(static_cast<ZD::EDialogMode>(mode));
    return true;
}

bool ScenarioRunner::LoadFile(const QJsonObject& step, QString& error)
{
    // The type is optional and counts as a project when left out; when present it must be a
    // readable integer.
    int type = ZD::FT_Project;
    if (step.contains(QStringLiteral("type")) &&
        !ReadInteger(step.value(QStringLiteral("type")), QStringLiteral("type"), type, error))
        return false;
    // With a scene the step opens that document; without one it only has the session load a file
    // of the type. The scene is resolved completely before the session is touched, so a bad one
    // leaves the session as it was.
    if (step.contains(QStringLiteral("scene"))) {
        SceneDocument document;
        if (!ResolveScene(step.value(QStringLiteral("scene")), m_folder, document, error))
            return false;
        m_session.OpenScene(std::move(document), static_cast<ZD::EFileType>(type));
        return true;
    }
    m_session.LoadFile(static_cast<ZD::EFileType>(type));
    return true;
}

// Changes what the simulated host will answer from now on. The keys are handled in the fixed order
// below, not in the order of the step, and each is applied as soon as it has been read. When a
// later key is refused, the earlier ones therefore stay set and no note is made of them. Each
// applied key adds a phrase to changed, from which the single note at the end is built.
bool ScenarioRunner::SetAnswer(const QJsonObject& step, QString& error)
{
    sim::SimulatedHost& host = m_session.host;
    sim::Scene& scene = host.scene;
    QStringList changed;
    // The step's own "do" key counts as one entry, so a size of 1 means that no answer was given.
    if (step.size() <= 1) {
        error = QStringLiteral("give at least one answer to set");
        return false;
    }
    if (step.contains(QStringLiteral("objectList"))) {
        // Read into a local list, so a refused one leaves the scene's list alone.
        ZD::ObjectHandleList handles;
        if (!ReadHandles(step.value(QStringLiteral("objectList")), QStringLiteral("objectList"), handles, error))
            return false;
        scene.objectList = handles;
        changed.append(QStringLiteral("object list"));
    }
    if (step.contains(QStringLiteral("selected"))) {
        if (!ReadHandle(step.value(QStringLiteral("selected")), QStringLiteral("selected"), scene.selected, error))
            return false;
        changed.append(QStringLiteral("selected object (no signal)"));
    }
    if (step.contains(QStringLiteral("currentAvatar"))) {
        if (!ReadHandle(step.value(QStringLiteral("currentAvatar")), QStringLiteral("currentAvatar"),
                        scene.currentAvatar, error))
            return false;
        changed.append(QStringLiteral("current avatar"));
    }
    if (step.contains(QStringLiteral("groups"))) {
        // toObject turns any other kind of value into an empty object, which then fails the test
        // for "object" just below.
        const QJsonObject groups = step.value(QStringLiteral("groups")).toObject();
        ZD::ObjectHandle handle = 0;
        if (!groups.contains(QStringLiteral("object")) ||
            !ReadHandle(groups.value(QStringLiteral("object")), QStringLiteral("groups.object"), handle, error) ||
            !scene.Find(handle)) {
            // Replaces whatever ReadHandle reported with the full shape expected, as one message
            // covers all three causes.
            error = QStringLiteral("\"groups\" must be {\"object\": <handle of an object of the scene>, "
                                   "\"groups\": [...]}");
            return false;
        }
        // Parsed aside and moved in only as a whole, so one bad group does not leave the object
        // with half a list.
        std::vector<sim::HideGroup> parsed;
        if (!ParseGroups(groups.value(QStringLiteral("groups")), QStringLiteral("groups.groups"),
                         ElementSpaceOf(m_session.document, handle), parsed, error))
            return false;
        // Find cannot return null here, as the same handle was looked up above and the scene has
        // not changed since.
        scene.Find(handle)->hideGroups = std::move(parsed);
        changed.append(QStringLiteral("groups of #%1").arg(handle));
    }
    if (step.contains(QStringLiteral("meshes"))) {
        // Any handles in any order, 0 and objects not in the scene included: a host may list what it likes.
        const QJsonValue value = step.value(QStringLiteral("meshes"));
        const QJsonObject meshes = value.toObject();
        // Both keys are required, so leaving out "meshes" is refused rather than taken as an empty
        // list.
        if (!value.isObject() || !meshes.contains(QStringLiteral("avatar")) ||
            !meshes.contains(QStringLiteral("meshes")))
            return Fail(error, QString(),
                        QStringLiteral("\"meshes\" must be {\"avatar\": <handle of an object of the scene>, "
                                       "\"meshes\": [handles]}"));
        ZD::ObjectHandle avatar = 0;
        ZD::ObjectHandleList handles;
        if (!CheckKeys(meshes, {QStringLiteral("avatar"), QStringLiteral("meshes")}, QStringLiteral("meshes"), error) ||
            !ReadHandle(meshes.value(QStringLiteral("avatar")), QStringLiteral("meshes.avatar"), avatar, error) ||
            !ReadHandles(meshes.value(QStringLiteral("meshes")), QStringLiteral("meshes.meshes"), handles, error))
            return false;
        sim::SceneObject* object = scene.Find(avatar);
        // Only the avatar has to exist, because the list is stored on its scene object. Null reads
        // as handle 0 and gets its own wording, since "no object #0" would puzzle whoever wrote
        // the step.
        if (!object)
            return Fail(error, QStringLiteral("meshes.avatar"),
                        avatar == 0 ? QStringLiteral("null names no object; name an object of the scene")
                                    : QStringLiteral("no object #%1 in the scene").arg(avatar));
        object->meshes = std::move(handles);
        changed.append(QStringLiteral("meshes of #%1").arg(avatar));
    }
    if (step.contains(QStringLiteral("backface"))) {
        if (!ReadBool(step.value(QStringLiteral("backface")), QStringLiteral("backface"), scene.backfaceVisible, error))
            return false;
        changed.append(QStringLiteral("back-face flag"));
    }
    if (step.contains(QStringLiteral("dialogMode"))) {
        int mode = 0;
        if (!ReadInteger(step.value(QStringLiteral("dialogMode")), QStringLiteral("dialogMode"), mode, error))
            return false;
        // Written straight into the scene, so the panel learns of the mode only when it asks.
        scene.dialogMode = static_cast<ZD::EDialogMode>(mode);
        changed.append(QStringLiteral("dialog mode (not announced)"));
    }
    if (step.contains(QStringLiteral("playing"))) {
        if (!ReadBool(step.value(QStringLiteral("playing")), QStringLiteral("playing"), scene.playing, error))
            return false;
        changed.append(QStringLiteral("playing (no signal)"));
    }
    if (step.contains(QStringLiteral("result"))) {
        const QJsonObject result = step.value(QStringLiteral("result")).toObject();
        const QString operation = result.value(QStringLiteral("operation")).toString();
        const QJsonValue code = result.value(QStringLiteral("code"));
        // Null takes an earlier override away. A missing "code" is undefined rather than null in
        // Qt's JSON, so it goes to the other branch and is refused there.
        if (code.isNull()) {
            // The name is checked here because clearing gives no answer to test; SetResultOverride
            // below reports an unknown name itself.
            if (!sim::SimulatedHost::ResultOperationNames().contains(operation)) {
                error =
                    QStringLiteral("%1 is not an operation that returns a result").arg(userinput::Quoted(operation));
                return false;
            }
            host.ClearResultOverride(operation);
        } else {
            const double number = code.toDouble();
            if (!code.isDouble() || std::floor(number) != number || number < -2147483648.0 || number > 4294967295.0) {
                error = QStringLiteral("\"result\" must be {\"operation\": \"<name>\", \"code\": <32-bit code> or "
                                       "null}");
                return false;
            }
            // Codes may be written as unsigned (2147483648 for 0x80000000).
            const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<qint64>(number)));
            // By now 4294967295 and -1 have both become -1, so either spelling sets the same
            // result.
            if (!host.SetResultOverride(operation, value)) {
                error = QStringLiteral("%1 is not an operation that returns a result (one of: %2)")
                            .arg(userinput::Quoted(operation), sim::SimulatedHost::ResultOperationNames().join(", "));
                return false;
            }
        }
        changed.append(QStringLiteral("result of %1").arg(operation));
    }
    if (step.contains(QStringLiteral("uniqueName"))) {
        const QJsonValue value = step.value(QStringLiteral("uniqueName"));
        if (!value.isNull() && !value.isString()) {
            error = QStringLiteral("\"uniqueName\" must be a name or null");
            return false;
        }
        // Null becomes an empty optional, meaning no fixed answer, which differs from an optional
        // holding an empty name.
        host.SetUniqueNameAnswer(value.isNull() ? std::optional<ZD::WString>()
                                                : std::optional<ZD::WString>(ZD::ToWString(value.toString())));
        changed.append(QStringLiteral("unique name"));
    }
    if (step.contains(QStringLiteral("pick"))) {
        // Read as the scene file's pick is.
        ZD::ElementSelectionMap pick;
        // Reading needs the session's document and goes into a local, so the scene keeps its old
        // pick when this fails.
        if (!ReadScenePick(step.value(QStringLiteral("pick")), QStringLiteral("pick"), m_session.document, pick, error))
            return false;
        scene.pick = pick;
        changed.append(QStringLiteral("pick"));
    }
    // Reached only when every key given was accepted.
    m_session.NoteChange(QStringLiteral("answer set: %1").arg(changed.join(QStringLiteral(", "))));
    return true;
}

// Records the panel's state in the trace under the label, as it stands at this step. The label has
// to be a string, so a number is refused too.
bool ScenarioRunner::Dump(const QJsonObject& step, QString& error)
{
    if (!step.value(QStringLiteral("label")).isString()) {
        error = QStringLiteral("\"label\" must name the dump");
        return false;
    }
    QJsonObject state = PanelState(Section());
    // toBool is false for a missing value and for anything that is not a boolean, so only a
    // literal true adds the scene.
    if (step.value(QStringLiteral("scene")).toBool())
        state.insert(QStringLiteral("scene"), SceneStateJson(m_session.host.scene));
    m_session.trace.AddDump(step.value(QStringLiteral("label")).toString(), state);
    return true;
}

bool ScenarioRunner::Wait(const QJsonObject& step, QString& error)
{
    // A scenario runs without anyone watching: a wait longer than a minute is a mistake, not a pause.
    constexpr double kLongestWaitMs = 60000;
    double ms = 0;
    if (!ReadWhole(step.value(QStringLiteral("ms")), kLongestWaitMs, QStringLiteral("ms"), ms, error)) {
        Fail(error, QStringLiteral("ms"), QStringLiteral("expected milliseconds from 0 to 60000 (at most a minute)"));
        return false;
    }
    // The run may be ended meanwhile (a signal from the terminal): the wait ends with it.
    const QDeadlineTimer deadline(static_cast<qint64>(ms));
    // Waits in slices of at most 50 ms so that an end of the run is noticed soon: 120 ms becomes
    // about 50, 50 and 20. The body runs before the first test, so a wait of 0 still processes
    // pending events once. A wait cut short also counts as a success.
    do
        QTest::qWait(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 50)));
    while (!deadline.hasExpired() && m_session.EndReason().isEmpty());
    return true;
}

namespace steps {

// Builds the step that ScenarioRunner::DialogMode reads, so the "mode" key must stay the same in
// both places.
QJsonObject DialogMode(int mode)
{
    return QJsonObject{{QStringLiteral("do"), QStringLiteral("dialogMode")}, {QStringLiteral("mode"), mode}};
}

QJsonObject LoadFile(const QJsonValue& scene)
{
    QJsonObject step{{QStringLiteral("do"), QStringLiteral("loadFile")}};
    // An undefined scene leaves the key out, which sends the runner's LoadFile down its branch
    // without a document. A JSON null is not undefined: it is kept and gets resolved as a scene.
    if (!scene.isUndefined())
        step.insert(QStringLiteral("scene"), scene);
    return step;
}

QJsonObject Play()
{
    return QJsonObject{{QStringLiteral("do"), QStringLiteral("play")}};
}

QJsonObject Stop()
{
    return QJsonObject{{QStringLiteral("do"), QStringLiteral("stop")}};
}

} // namespace steps

} // namespace standin
