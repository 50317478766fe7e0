// The steps of a person at the panel: each reads its step and hands it to the action in standin/input.

#include "standin/scenario/ScenarioRunner.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/input/Actions.h"
#include "standin/scenario/JsonFields.h"
#include "standin/scenario/Steps.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

namespace standin {

namespace {

// Turns a result into the bool and error text that the steps return. Error is written only on
// failure, so in a chain joined by && the first failure ends the chain and its message is the one
// that remains.
bool Report(const userinput::Result& result, QString& error)
{
    if (!result)
        error = result.Error();
    return result.Ok();
}

// A person's input goes to the active window: each step makes the panel's window the active one before it acts,
// as a window manager does when a person clicks into it (a display without one activates nothing by itself).
bool Activated(QWidget* widget, QString& error)
{
    return Report(userinput::ActivateWindow(widget), error);
}

// Builds the JSON of one step: "do" holds the kind, and the fields follow. The keys must be the
// ones the ScenarioRunner methods in this file read. Without fields, as for editCancel, "do" is
// the only key.
QJsonObject Step(const char* kind, std::initializer_list<QPair<QString, QJsonValue>> fields = {})
{
    QJsonObject step{{QStringLiteral("do"), QLatin1String(kind)}};
    for (const auto& field : fields)
        step.insert(field.first, field.second);
    return step;
}

// Names a row by its text where that is enough, and by its number where an earlier row has the
// same text. In a list of A, B, A, rows 0 and 1 become text "A" and text "B", and row 2 becomes
// "row": 2. Hidden rows are compared as well. Each row before the given one must exist, since the
// loop reads its item.
QJsonObject ListRowStep(const char* kind, const QListWidget& list, int row)
{
    const QString text = list.item(row) ? list.item(row)->text() : QString();
    for (int first = 0; first < row; ++first) {
        if (list.item(first)->text() == text)
            return Step(kind, {{QStringLiteral("name"), list.objectName()}, {QStringLiteral("row"), row}});
    }
    return Step(kind, {{QStringLiteral("name"), list.objectName()}, {QStringLiteral("text"), text}});
}

} // namespace

// The panel's object the step names in "name", or the one named fallback when the step names none.
template <class T>
T* ScenarioRunner::Find(const QJsonObject& step, const char* fallback, QString& error) const
{
    const QJsonValue value = step.value(QStringLiteral("name"));
    // A string in "name" wins over the fallback; any other value counts as no name. Past this test
    // a step without a name is known to have a fallback, so the conversion below does not meet a
    // null pointer.
    if (!value.isString() && !fallback) {
        error = QStringLiteral("\"name\" must name an object of the panel");
        return nullptr;
    }
    return userinput::Find<T>(Section(), value.isString() ? value.toString() : QLatin1String(fallback), error);
}

// The order find, activate, act is shared by the steps below that name a widget. Each part runs
// only if the one before it succeeded, so nothing is clicked in a window that could not be
// activated.
bool ScenarioRunner::Click(const QJsonObject& step, QString& error)
{
    auto* target = Find<QWidget>(step, nullptr, error);
    return target && Activated(target, error) && Report(userinput::ClickButton(target), error);
}

bool ScenarioRunner::Tab(const QJsonObject& step, QString& error)
{
    auto* tabs = Find<QTabWidget>(step, "qtTabWidget", error);
    int index = 0;
    // The index is read before the window is activated, so a missing or malformed one fails
    // without touching the window. ReadInteger asks only for a number that fits an int; it knows
    // nothing of how many tabs there are.
    return tabs && ReadInteger(step.value(QStringLiteral("index")), QStringLiteral("index"), index, error) &&
           Activated(tabs, error) && Report(userinput::ChooseTab(tabs, index), error);
}

bool ScenarioRunner::Combo(const QJsonObject& step, QString& error)
{
    auto* combo = Find<QComboBox>(step, "qtSortComboBox", error);
    if (!combo)
        return false;
    // An empty string is accepted as an item text; only a missing value or one of another type is
    // refused here.
    if (!step.value(QStringLiteral("text")).isString()) {
        error = QStringLiteral("\"text\" must name the item to choose");
        return false;
    }
    // Activation has to precede setFocus, because a widget receives the keyboard focus at once
    // only in the active window.
    if (!Activated(combo, error))
        return false;
    // A person chooses in the box with the mouse or with keys, and either leaves the focus on it.
    combo->setFocus(Qt::OtherFocusReason);
    return Report(userinput::ChooseComboItem(combo, step.value(QStringLiteral("text")).toString()), error);
}

bool ScenarioRunner::ListClick(const QJsonObject& step, bool twice, QString& error)
{
    auto* list = Find<QListWidget>(step, nullptr, error);
    if (!list)
        return false;
    // The two sides are equal when both keys are given or neither is, so exactly one passes.
    // ListRowStep writes its steps to that rule.
    if (step.contains(QStringLiteral("row")) == step.contains(QStringLiteral("text"))) {
        error = QStringLiteral("give either \"row\" or \"text\"");
        return false;
    }
    if (!Activated(list, error))
        return false;
    if (!step.contains(QStringLiteral("row")))
        return Report(userinput::ClickListItem(list, step.value(QStringLiteral("text")).toString(), twice), error);
    // Row numbers count from 0 and include hidden rows, as they do in ListRowStep.
    int row = 0;
    return ReadInteger(step.value(QStringLiteral("row")), QStringLiteral("row"), row, error) &&
           Report(userinput::ClickListRow(list, row, twice), error);
}

// Differs from Key only in that the name must belong to a list. A "key" that is missing or not a
// string reaches PressKey as an empty string.
bool ScenarioRunner::ListKey(const QJsonObject& step, QString& error)
{
    auto* list = Find<QListWidget>(step, nullptr, error);
    return list && Activated(list, error) &&
           Report(userinput::PressKey(list, step.value(QStringLiteral("key")).toString()), error);
}

bool ScenarioRunner::Key(const QJsonObject& step, QString& error)
{
    auto* target = Find<QWidget>(step, nullptr, error);
    return target && Activated(target, error) &&
           Report(userinput::PressKey(target, step.value(QStringLiteral("key")).toString()), error);
}

// Types into a widget the step names, whereas Edit names none and works through the section. An
// empty text is a valid thing to type; only a value that is not a string is refused.
bool ScenarioRunner::Type(const QJsonObject& step, QString& error)
{
    auto* target = Find<QWidget>(step, nullptr, error);
    if (!target)
        return false;
    if (!step.value(QStringLiteral("text")).isString()) {
        error = QStringLiteral("\"text\" must be the text to type");
        return false;
    }
    return Activated(target, error) &&
           Report(userinput::TypeInto(target, step.value(QStringLiteral("text")).toString()), error);
}

// An item editor has no name in the panel, so the step carries only the text, and the section is
// passed on for CommitEditor to work with.
bool ScenarioRunner::Edit(const QJsonObject& step, QString& error)
{
    if (!step.value(QStringLiteral("text")).isString()) {
        error = QStringLiteral("\"text\" must be the text to type");
        return false;
    }
    return Activated(Section(), error) &&
           Report(userinput::CommitEditor(Section(), step.value(QStringLiteral("text")).toString()), error);
}

// The step has nothing to read beyond its kind, hence the unnamed parameter.
bool ScenarioRunner::EditCancel(const QJsonObject&, QString& error)
{
    return Activated(Section(), error) && Report(userinput::CancelEditor(Section()), error);
}

bool ScenarioRunner::Color(const QJsonObject& step, QString& error)
{
    auto* button = Find<QColorButton>(step, nullptr, error);
    // Reach comes before activation: if it refuses the button, the window is not activated and the
    // colour is not looked at.
    if (!button || !Report(userinput::Reach(button, true), error) || !Activated(button, error))
        return false;
    const QString text = step.value(QStringLiteral("color")).toString();
    const QColor colour(text);
    // QColor also understands names, so "red" is valid but is turned down for lacking the '#'. A
    // missing "color" gives an empty text, which is not a valid colour. The form with alpha that
    // steps::Color can write passes both tests.
    if (!colour.isValid() || !text.startsWith(QLatin1Char('#'))) {
        error = QStringLiteral("\"color\" must be \"#rrggbb\", not %1").arg(userinput::Quoted(text));
        return false;
    }
    return Report(userinput::ChooseColor(button, colour), error);
}

// Both directions need the same button and the same activation, so they share one method, and undo
// picks the action.
bool ScenarioRunner::UndoRedo(const QJsonObject& step, bool undo, QString& error)
{
    auto* button = Find<QColorButton>(step, nullptr, error);
    return button && Activated(button, error) &&
           Report(undo ? userinput::UndoColor(button) : userinput::RedoColor(button), error);
}

bool ScenarioRunner::Tolerance(const QJsonObject& step, QString& error)
{
    auto* box = Find<QComboDoubleSpinBox>(step, "qtToleranceComboDoubleSpinBox", error);
    if (!box || !Report(userinput::Reach(box, true), error) || !Activated(box, error))
        return false;
    // Exactly one of the two keys must be present: "type" goes in as text the way a person would
    // enter it, "value" as a number.
    if (step.contains(QStringLiteral("value")) == step.contains(QStringLiteral("type"))) {
        error = QStringLiteral("give either \"value\" (a number) or \"type\" (text to type)");
        return false;
    }
    if (!step.contains(QStringLiteral("value")))
        return Report(userinput::TypeTolerance(box, step.value(QStringLiteral("type")).toString()), error);
    if (!step.value(QStringLiteral("value")).isDouble()) {
        error = QStringLiteral("\"value\" must be a number");
        return false;
    }
    return Report(userinput::SetTolerance(box, step.value(QStringLiteral("value")).toDouble()), error);
}

namespace steps {

// The functions in this namespace are the writing side of the methods above: each returns a step
// whose fields the matching method reads, so a renamed key has to change on both sides.
QJsonObject Click(const QString& name)
{
    return Step("click", {{QStringLiteral("name"), name}});
}

// The name is written even where Tab would fall back on its default, which keeps the step
// independent of that default.
QJsonObject Tab(const QString& name, int index)
{
    return Step("tab", {{QStringLiteral("name"), name}, {QStringLiteral("index"), index}});
}

QJsonObject Combo(const QString& name, const QString& text)
{
    return Step("combo", {{QStringLiteral("name"), name}, {QStringLiteral("text"), text}});
}

QJsonObject ListClick(const QListWidget& list, int row)
{
    return ListRowStep("listClick", list, row);
}

QJsonObject ListDoubleClick(const QListWidget& list, int row)
{
    return ListRowStep("listDoubleClick", list, row);
}

QJsonObject ListKey(const QString& name, const QString& key)
{
    return Step("listKey", {{QStringLiteral("name"), name}, {QStringLiteral("key"), key}});
}

QJsonObject Key(const QString& name, const QString& key)
{
    return Step("key", {{QStringLiteral("name"), name}, {QStringLiteral("key"), key}});
}

QJsonObject Type(const QString& name, const QString& text)
{
    return Step("type", {{QStringLiteral("name"), name}, {QStringLiteral("text"), text}});
}

QJsonObject Edit(const QString& text)
{
    return Step("edit", {{QStringLiteral("text"), text}});
}

QJsonObject EditCancel()
{
    return Step("editCancel");
}

QJsonObject Color(const QString& name, const QColor& colour)
{
    // Alpha is written only when the colour is not opaque: opaque red gives "#ff0000", and red
    // with alpha 128 gives "#80ff0000", with alpha first. Using the short form throughout would
    // lose it.
    const QString text = colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
    return Step("color", {{QStringLiteral("name"), name}, {QStringLiteral("color"), text}});
}

QJsonObject Undo(const QString& name)
{
    return Step("undo", {{QStringLiteral("name"), name}});
}

QJsonObject Redo(const QString& name)
{
    return Step("redo", {{QStringLiteral("name"), name}});
}

// Shares the kind "tolerance" with ToleranceTyped. The key tells them apart, and each writes just
// one of the two, as ScenarioRunner::Tolerance demands.
QJsonObject ToleranceValue(const QString& name, double value)
{
    return Step("tolerance", {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
}

QJsonObject ToleranceTyped(const QString& name, const QString& text)
{
    return Step("tolerance", {{QStringLiteral("name"), name}, {QStringLiteral("type"), text}});
}

} // namespace steps

} // namespace standin
