// The runner's table of step kinds and its loop over the steps.

#include "standin/scenario/ScenarioRunner.h"

#include "standin/input/Actions.h"
#include "standin/scenario/Session.h"

#include <QCoreApplication>

namespace standin {

// Runs a scenario's steps one after another through a table of step kinds. The constructor fills
// the table through AddStep, pairing a kind's name with the keys it takes and a handler. Run walks
// the steps, RunStep checks a step's shape, and Dispatch finds its row, refuses unknown keys and
// calls the handler. Settle runs before the first step and after each one, so a step starts with
// the posted events of the one before already handled. The handlers hold this runner's address, so
// it must stay where it was built.
ScenarioRunner::ScenarioRunner(Session& session, std::function<QWidget*()> section, const QString& folder)
    : m_session(session), m_section(std::move(section)), m_folder(folder)
{
    // Wraps a member function as a Handler. The inner lambda copies the member pointer because it
    // outlives this helper, which ends with the constructor.
    const auto add = [this](const char* kind, QStringList keys,
                            bool (ScenarioRunner::*handler)(const QJsonObject&, QString&)) {
        AddStep(QLatin1String(kind), std::move(keys),
                [this, handler](const QJsonObject& step, QString& error) { return (this->*handler)(step, error); });
    };
    add("click", {QStringLiteral("name")}, &ScenarioRunner::Click);
    add("tab", {QStringLiteral("index"), QStringLiteral("name")}, &ScenarioRunner::Tab);
    add("combo", {QStringLiteral("text"), QStringLiteral("name")}, &ScenarioRunner::Combo);
    // Both kinds take the same keys and share ListClick; the captured flag tells it which of the
    // two was asked for.
    for (const bool twice : {false, true}) {
        AddStep(QLatin1String(twice ? "listDoubleClick" : "listClick"),
                {QStringLiteral("name"), QStringLiteral("row"), QStringLiteral("text")},
                [this, twice](const QJsonObject& step, QString& error) { return ListClick(step, twice, error); });
    }
    add("listKey", {QStringLiteral("name"), QStringLiteral("key")}, &ScenarioRunner::ListKey);
    add("key", {QStringLiteral("name"), QStringLiteral("key")}, &ScenarioRunner::Key);
    add("type", {QStringLiteral("name"), QStringLiteral("text")}, &ScenarioRunner::Type);
    add("edit", {QStringLiteral("text")}, &ScenarioRunner::Edit);
    add("editCancel", {}, &ScenarioRunner::EditCancel);
    add("color", {QStringLiteral("name"), QStringLiteral("color")}, &ScenarioRunner::Color);
    AddStep(QStringLiteral("undo"), {QStringLiteral("name")},
            [this](const QJsonObject& step, QString& error) { return UndoRedo(step, true, error); });
    AddStep(QStringLiteral("redo"), {QStringLiteral("name")},
            [this](const QJsonObject& step, QString& error) { return UndoRedo(step, false, error); });
    add("tolerance", {QStringLiteral("value"), QStringLiteral("type"), QStringLiteral("name")},
        &ScenarioRunner::Tolerance);
    add("select", {QStringLiteral("handle")}, &ScenarioRunner::Select);
    add("setAvatar", {QStringLiteral("handle")}, &ScenarioRunner::SetAvatar);
    add("dialogMode", {QStringLiteral("mode")}, &ScenarioRunner::DialogMode);
    add("loadFile", {QStringLiteral("scene"), QStringLiteral("type")}, &ScenarioRunner::LoadFile);
    AddStep(QStringLiteral("play"), {}, [this](const QJsonObject&, QString&) {
        m_session.Play();
        return true;
    });
    AddStep(QStringLiteral("stop"), {}, [this](const QJsonObject&, QString&) {
        m_session.Stop();
        return true;
    });
    add("setAnswer",
        {QStringLiteral("objectList"), QStringLiteral("selected"), QStringLiteral("currentAvatar"),
         QStringLiteral("groups"), QStringLiteral("meshes"), QStringLiteral("backface"), QStringLiteral("dialogMode"),
         QStringLiteral("playing"), QStringLiteral("result"), QStringLiteral("uniqueName"), QStringLiteral("pick")},
        &ScenarioRunner::SetAnswer);
    add("dump", {QStringLiteral("label"), QStringLiteral("scene")}, &ScenarioRunner::Dump);
    add("wait", {QStringLiteral("ms")}, &ScenarioRunner::Wait);
}

void ScenarioRunner::AddStep(const QString& kind, QStringList keys, Handler handler)
{
    // Stored with the kind's own keys, so Dispatch can check a step's keys against one list.
    keys.append(QStringLiteral("do"));
    keys.append(QStringLiteral("note"));
    // Dispatch takes the first row with a matching name, so adding a kind under a name already in
    // the table does not replace the earlier one.
    m_kinds.push_back({kind, std::move(keys), std::move(handler)});
}

QStringList ScenarioRunner::StepKinds() const
{
    QStringList kinds;
    for (const Kind& kind : m_kinds)
        kinds.append(kind.name);
    return kinds;
}

QWidget* ScenarioRunner::Section() const
{
    return m_section ? m_section() : nullptr;
}

void ScenarioRunner::Settle()
{
    QCoreApplication::processEvents();
    // Qt holds deferred deletes back for the event loop they belong to, so they are sent
    // explicitly here. The second processEvents handles what those deletions posted in turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool ScenarioRunner::Run(const QJsonArray& steps, QString& error, int& failedStep, QString& failedKind)
{
    // Lets events left from the setup run before the first step, so they are not mixed with what
    // that step causes.
    Settle();
    for (int i = 0; i < steps.size(); ++i) {
        const int number = i + 1;
        m_session.trace.SetStep(number);
        // A step that is no object, or has no "do" text, gives an empty kind. Its label is then
        // "step 3" instead of "step 3 (click)".
        const QString kind = userinput::Elided(steps[i].toObject().value(QStringLiteral("do")).toString());
        const QString label = kind.isEmpty() ? QStringLiteral("step %1").arg(number)
                                             : QStringLiteral("step %1 (%2)").arg(number).arg(kind);
        QString message;
        // Tested before each step, so a session that ends during step 2 is reported at step 3. An
        // end during the last step does not make Run fail.
        if (!m_session.EndReason().isEmpty())
            error = QStringLiteral("%1 before %2").arg(m_session.EndReason(), label);
        else if (!RunStep(steps[i], message))
            error = QStringLiteral("%1: %2").arg(label, message);
        else
            continue;
        // Reached only on failure; after a full run failedStep and failedKind keep the values the
        // caller gave them.
        failedStep = number;
        failedKind = kind;
        return false;
    }
    return true;
}

bool ScenarioRunner::RunStep(const QJsonValue& step, QString& error)
{
    bool ok = false;
    if (!step.isObject() || !step.toObject().value(QStringLiteral("do")).isString())
        error = QStringLiteral("a step must be an object whose \"do\" names its kind");
    else
        ok = Dispatch(step.toObject(), error);
    // Also done after a failed step, which may have caused events before it gave up.
    Settle();
    return ok;
}

bool ScenarioRunner::Dispatch(const QJsonObject& step, QString& error)
{
    const QString kind = step.value(QStringLiteral("do")).toString();
    const auto it = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const Kind& known) { return known.name == kind; });
    if (it == m_kinds.end()) {
        error = QStringLiteral("unknown step kind; known kinds: %1").arg(StepKinds().join(QStringLiteral(", ")));
        return false;
    }
    // All keys are checked before the handler runs, so a step with a misspelt key is refused
    // before it has changed anything.
    for (auto key = step.begin(); key != step.end(); ++key) {
        if (!it->keys.contains(key.key())) {
            // Works on a copy, since the table's row still needs "do" and "note". The message
            // lists only the kind's own keys, or "nothing" for one such as "editCancel".
            QStringList known = it->keys;
            known.removeAll(QStringLiteral("do"));
            known.removeAll(QStringLiteral("note"));
            error = QStringLiteral("unknown key %1 (this kind takes: %2)")
                        .arg(userinput::Quoted(key.key()),
                             known.isEmpty() ? QStringLiteral("nothing") : known.join(QStringLiteral(", ")));
            return false;
        }
    }
    return it->handler(step, error);
}

} // namespace standin
