// The steps of a person at the panel: each reads its step and hands it to the action in standin/input.

#include "standin/scenario/ScenarioRunner.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/input/Actions.h"
#include "standin/scenario/JsonFields.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

namespace standin {

namespace {

bool Report(const userinput::Result& result, QString& error)
{
    if (!result)
        error = result.Error();
    return result.Ok();
}

} // namespace

// The panel's object the step names in "name", or the one named fallback when the step names none.
template <class T>
T* ScenarioRunner::Find(const QJsonObject& step, const char* fallback, QString& error) const
{
    const QJsonValue value = step.value(QStringLiteral("name"));
    if (!value.isString() && !fallback) {
        error = QStringLiteral("\"name\" must name an object of the panel");
        return nullptr;
    }
    return userinput::Find<T>(Section(), value.isString() ? value.toString() : QLatin1String(fallback), error);
}

bool ScenarioRunner::Click(const QJsonObject& step, QString& error)
{
    auto* target = Find<QWidget>(step, nullptr, error);
    return target && Report(userinput::ClickButton(target), error);
}

bool ScenarioRunner::Tab(const QJsonObject& step, QString& error)
{
    auto* tabs = Find<QTabWidget>(step, "qtTabWidget", error);
    int index = 0;
    return tabs && ReadInteger(step.value(QStringLiteral("index")), QStringLiteral("index"), index, error) &&
           Report(userinput::ChooseTab(tabs, index), error);
}

bool ScenarioRunner::Combo(const QJsonObject& step, QString& error)
{
    auto* combo = Find<QComboBox>(step, "qtSortComboBox", error);
    if (!combo)
        return false;
    if (!step.value(QStringLiteral("text")).isString()) {
        error = QStringLiteral("\"text\" must name the item to choose");
        return false;
    }
    return Report(userinput::ChooseComboItem(combo, step.value(QStringLiteral("text")).toString()), error);
}

bool ScenarioRunner::ListClick(const QJsonObject& step, QString& error)
{
    auto* list = Find<QListWidget>(step, nullptr, error);
    if (!list)
        return false;
    if (step.contains(QStringLiteral("row")) == step.contains(QStringLiteral("text"))) {
        error = QStringLiteral("give either \"row\" or \"text\"");
        return false;
    }
    if (!step.contains(QStringLiteral("row")))
        return Report(userinput::ClickListItem(list, step.value(QStringLiteral("text")).toString()), error);
    int row = 0;
    return ReadInteger(step.value(QStringLiteral("row")), QStringLiteral("row"), row, error) &&
           Report(userinput::ClickListRow(list, row), error);
}

bool ScenarioRunner::ListKey(const QJsonObject& step, QString& error)
{
    auto* list = Find<QListWidget>(step, nullptr, error);
    return list && Report(userinput::PressListKey(list, step.value(QStringLiteral("key")).toString()), error);
}

bool ScenarioRunner::Edit(const QJsonObject& step, QString& error)
{
    if (!step.value(QStringLiteral("text")).isString()) {
        error = QStringLiteral("\"text\" must be the text to type");
        return false;
    }
    return Report(userinput::CommitEditor(Section(), step.value(QStringLiteral("text")).toString()), error);
}

bool ScenarioRunner::EditCancel(const QJsonObject&, QString& error)
{
    return Report(userinput::CancelEditor(Section()), error);
}

bool ScenarioRunner::Color(const QJsonObject& step, QString& error)
{
    auto* button = Find<QColorButton>(step, nullptr, error);
    if (!button || !Report(userinput::Reach(button, true), error))
        return false;
    const QString text = step.value(QStringLiteral("color")).toString();
    const QColor colour(text);
    if (!colour.isValid() || !text.startsWith(QLatin1Char('#'))) {
        error = QStringLiteral("\"color\" must be \"#rrggbb\", not %1").arg(userinput::Quoted(text));
        return false;
    }
    return Report(userinput::ChooseColor(button, colour), error);
}

bool ScenarioRunner::UndoRedo(const QJsonObject& step, bool undo, QString& error)
{
    auto* button = Find<QColorButton>(step, nullptr, error);
    return button && Report(undo ? userinput::UndoColor(button) : userinput::RedoColor(button), error);
}

bool ScenarioRunner::Tolerance(const QJsonObject& step, QString& error)
{
    auto* box = Find<QComboDoubleSpinBox>(step, "qtToleranceComboDoubleSpinBox", error);
    if (!box || !Report(userinput::Reach(box, true), error))
        return false;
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

} // namespace standin
