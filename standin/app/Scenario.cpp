/*
 * Reads a JSON scenario, plays its steps on the window as simulated input or direct calls to the
 * session, and describes the panel's state as JSON. ReadScenario checks the file and loads its
 * scene, and the runner's constructor builds a table from step kind to permitted keys and handler.
 * Run numbers each step, RunStep checks its keys and calls the handler, and Settle lets the events
 * play out before the next one. A handler fails by returning false with a text in error, and the
 * first failure ends the run. Steps share the live window and session, so each starts from what
 * the earlier ones left.
 */
#include "standin/app/Scenario.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/app/MainWindow.h"
#include "standin/app/SceneView.h"
#include "standin/app/Session.h"
#include "standin/input/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

namespace standin {

namespace {

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Null gives handle 0, the value the steps use for "no object". A key that is absent is undefined
// rather than null, so it falls through to the number test and fails. 12 passes, while 1.5, -3 and
// the string "12" are refused, and handle is left as it was on failure.
bool ReadHandle(const QJsonObject& step, const char* key, ZD::ObjectHandle& handle, QString& error)
{
    const QJsonValue value = step.value(QLatin1String(key));
    if (value.isNull()) {
        handle = 0;
        return true;
    }
    const double number = value.toDouble(-1);
    // JSON numbers are doubles, which hold each whole number exactly only up to this limit, 2 to
    // the power 53. Beyond it two different handles could read as the same one.
    if (!value.isDouble() || number < 0 || std::floor(number) != number || number > 9007199254740992.0) {
        error = QStringLiteral("\"%1\" must be an object handle (a whole number) or null").arg(QLatin1String(key));
        return false;
    }
    handle = static_cast<ZD::ObjectHandle>(number);
    return true;
}

// An absent key, a string and 3.5 all fail, while 3 and 3.0 both give 3. The limit of 2e9 lies
// inside the 32-bit range, which ends at 2147483647, so toInt() below cannot overflow. On failure
// out keeps its value, which lets callers preset a default.
bool ReadInt(const QJsonObject& step, const char* key, int& out, QString& error)
{
    const QJsonValue value = step.value(QLatin1String(key));
    if (!value.isDouble() || std::floor(value.toDouble()) != value.toDouble() || std::fabs(value.toDouble()) > 2e9) {
        error = QStringLiteral("\"%1\" must be an integer").arg(QLatin1String(key));
        return false;
    }
    out = value.toInt();
    return true;
}

// Checks the shape only, two numbers in an array. Whether the cell lies in the object's grid is
// decided later, when ViewClick asks the view for the cell's centre.
bool ReadCell(const QJsonValue& value, const char* key, QPoint& cell, QString& error)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != 2 || !array[0].isDouble() || !array[1].isDouble()) {
        error = QStringLiteral("\"%1\" must be [column, row]").arg(QLatin1String(key));
        return false;
    }
    cell = QPoint(array[0].toInt(), array[1].toInt());
    return true;
}

// The names are compared in lower case and combined, so ["Shift", "ctrl"] gives both flags.
// Without the key the array is empty and the result is no modifier. The message quotes the name as
// it was written, not the lowered one.
bool ReadModifiers(const QJsonObject& step, Qt::KeyboardModifiers& modifiers, QString& error)
{
    modifiers = Qt::NoModifier;
    for (const QJsonValue entry : step.value(QStringLiteral("modifiers")).toArray()) {
        const QString name = entry.toString().toLower();
        if (name == QLatin1String("shift"))
            modifiers |= Qt::ShiftModifier;
        else if (name == QLatin1String("ctrl") || name == QLatin1String("control"))
            modifiers |= Qt::ControlModifier;
        else if (name == QLatin1String("alt"))
            modifiers |= Qt::AltModifier;
        else {
            error = QStringLiteral("unknown modifier %1 (shift, ctrl, alt)").arg(Quoted(entry.toString()));
            return false;
        }
    }
    return true;
}

// The enabled state is taken relative to the section. With the section itself disabled, a button
// still reports its own state, and PanelState gives the section's state separately.
QJsonObject EnabledChecked(const QAbstractButton* button, const QWidget* section)
{
    return QJsonObject{{QStringLiteral("checked"), button->isChecked()},
                       {QStringLiteral("enabled"), button->isEnabledTo(section)}};
}

QString ClassName(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

} // namespace

// Serves both the scenario's own scene and the one a loadFile step opens. An absent value means
// the sample scene, a string other than "sample" is a file, and an object is parsed in place. Only
// the last case sets document.source here.
bool ResolveScene(const QJsonValue& value, const QString& folder, SceneDocument& document, QString& error)
{
    if (value.isUndefined() || value.toString() == QLatin1String("sample"))
        return LoadSampleScene(document, error);
    if (value.isString()) {
        // A relative path counts from the given folder and not from the working directory:
        // "a.json" with folder /runs is /runs/a.json. An absolute path stays as it is.
        const QString path = QDir(folder).filePath(value.toString());
        return LoadSceneFile(path, document, error);
    }
    if (value.isObject()) {
        if (!ParseScene(value.toObject(), document, error)) {
            error = QStringLiteral("inline scene: %1").arg(error);
            return false;
        }
        document.source = QStringLiteral("inline scene");
        return true;
    }
    error = QStringLiteral("\"scene\" must be \"sample\", a scene file's path or a scene object");
    return false;
}

// The checks run from the outside in: readable, valid JSON, an object, known keys, an array of
// steps, and last the scene. Scenario is filled before the scene is resolved, so after a false
// return it may be partly set and should not be used.
bool ReadScenario(const QString& path, Scenario& scenario, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the scenario %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("the scenario %1 is not valid JSON: %2 at offset %3")
                    .arg(path, parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    if (!json.isObject()) {
        error = QStringLiteral("the scenario %1 must be a JSON object with \"scene\" and \"steps\"").arg(path);
        return false;
    }
    const QJsonObject object = json.object();
    // Without this test a misspelt key would pass unnoticed: with "scenes" instead of "scene", the
    // scene would count as absent and the sample scene would be used.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != QLatin1String("scene") && it.key() != QLatin1String("steps") &&
            it.key() != QLatin1String("description")) {
            error = QStringLiteral("the scenario %1 has an unknown key %2 (known: scene, steps, description)")
                        .arg(path, Quoted(it.key()));
            return false;
        }
    }
    if (!object.value(QStringLiteral("steps")).isArray()) {
        error = QStringLiteral("the scenario %1 needs \"steps\": an array of steps").arg(path);
        return false;
    }
    scenario.path = path;
    // Has to be set before ResolveScene, which finds a scene file relative to the scenario's own
    // folder.
    scenario.folder = QFileInfo(path).absolutePath();
    scenario.steps = object.value(QStringLiteral("steps")).toArray();
    if (!ResolveScene(object.value(QStringLiteral("scene")), scenario.folder, scenario.scene, error)) {
        error = QStringLiteral("the scenario %1: %2").arg(path, error);
        return false;
    }
    return true;
}

// Builds the JSON a dump step records. Widgets are looked up by object name or by type below the
// section, and a single widget that is not found leaves its key out. The groups of lists, buttons,
// check boxes, radio buttons and colours are present even when empty. A null section gives an
// empty object.
QJsonObject PanelState(QWidget* section)
{
    QJsonObject state;
    if (!section)
        return state;
    state.insert(QStringLiteral("section"), QJsonObject{{QStringLiteral("visible"), section->isVisible()},
                                                        {QStringLiteral("enabled"), section->isEnabled()}});
    // Visibility is asked relative to the section, so the answer does not change when the section
    // or the whole window is hidden.
    if (auto* area = section->findChild<QWidget*>(QStringLiteral("qtAutoHideMeshWidget")))
        state.insert(QStringLiteral("editArea"), QJsonObject{{QStringLiteral("visible"), area->isVisibleTo(section)}});
    if (auto* tabs = section->findChild<QTabWidget*>(QStringLiteral("qtTabWidget")))
        state.insert(QStringLiteral("tab"), tabs->currentIndex());

    QJsonObject lists;
    for (QListWidget* list : section->findChildren<QListWidget*>()) {
        // The object name is the key in the result, so a list without one has no place there. The
        // loops for buttons, boxes and colours below skip unnamed widgets for the same reason.
        if (list->objectName().isEmpty())
            continue;
        QJsonArray items;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            QJsonObject entry{{QStringLiteral("text"), item->text()},
                              {QStringLiteral("editable"), item->flags().testFlag(Qt::ItemIsEditable)}};
            const QVariant foreground = item->data(Qt::ForegroundRole);
            bool green = false;
            // An item without a colour of its own gets only "green": false. Pure green with a
            // solid brush gets "green": true. Another brush gets "green": false and its colour as
            // "foreground", for example "#ff0000" for red.
            if (foreground.isValid()) {
                const QBrush brush = foreground.value<QBrush>();
                green = brush.color() == QColor(Qt::green) && brush.style() == Qt::SolidPattern;
                if (!green)
                    entry.insert(QStringLiteral("foreground"), brush.color().name());
            }
            entry.insert(QStringLiteral("green"), green);
            items.append(entry);
        }
        lists.insert(list->objectName(),
                     QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("current"), list->currentRow()}});
    }
    state.insert(QStringLiteral("lists"), lists);

    // With no current item the value is null, which keeps that case apart from a current item
    // whose text is empty.
    if (auto* combo = section->findChild<QComboBox*>(QStringLiteral("qtSortComboBox"))) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        state.insert(QStringLiteral("combo"),
                     QJsonObject{{QStringLiteral("items"), items},
                                 {QStringLiteral("current"),
                                  combo->currentIndex() < 0 ? QJsonValue() : QJsonValue(combo->currentText())},
                                 {QStringLiteral("enabled"), combo->isEnabledTo(section)}});
    }
    QJsonObject buttons;
    for (QPushButton* button : section->findChildren<QPushButton*>()) {
        if (!button->objectName().isEmpty())
            buttons.insert(button->objectName(), button->isEnabledTo(section));
    }
    state.insert(QStringLiteral("buttons"), buttons);
    QJsonObject checks;
    for (QCheckBox* box : section->findChildren<QCheckBox*>()) {
        if (!box->objectName().isEmpty())
            checks.insert(box->objectName(), EnabledChecked(box, section));
    }
    state.insert(QStringLiteral("checkBoxes"), checks);
    QJsonObject radios;
    for (QRadioButton* radio : section->findChildren<QRadioButton*>()) {
        if (!radio->objectName().isEmpty())
            radios.insert(radio->objectName(), EnabledChecked(radio, section));
    }
    state.insert(QStringLiteral("radioButtons"), radios);
    QJsonObject colours;
    for (QColorButton* button : section->findChildren<QColorButton*>()) {
        if (!button->objectName().isEmpty())
            colours.insert(button->objectName(), button->GetColor().name());
    }
    state.insert(QStringLiteral("colors"), colours);
    if (auto* tolerance = section->findChild<QComboDoubleSpinBox*>(QStringLiteral("qtToleranceComboDoubleSpinBox")))
        state.insert(QStringLiteral("tolerance"),
                     QJsonObject{{QStringLiteral("value"), tolerance->Value()},
                                 {QStringLiteral("enabled"), tolerance->isEnabledTo(section)}});
    // Null means that no item editor is open, while an empty string means one is open with nothing
    // in it.
    const QLineEdit* editor = userinput::OpenItemEditor(section);
    state.insert(QStringLiteral("editor"), editor ? QJsonValue(editor->text()) : QJsonValue());
    return state;
}

// RunStep quotes these names when it meets an unknown kind. Whether a kind is accepted is decided
// by the table in m_handlers.
QStringList ScenarioRunner::StepKinds()
{
    return {QStringLiteral("click"),      QStringLiteral("tab"),        QStringLiteral("combo"),
            QStringLiteral("listClick"),  QStringLiteral("listKey"),    QStringLiteral("edit"),
            QStringLiteral("editCancel"), QStringLiteral("color"),      QStringLiteral("undo"),
            QStringLiteral("redo"),       QStringLiteral("tolerance"),  QStringLiteral("select"),
            QStringLiteral("setAvatar"),  QStringLiteral("dialogMode"), QStringLiteral("loadFile"),
            QStringLiteral("play"),       QStringLiteral("stop"),       QStringLiteral("setAnswer"),
            QStringLiteral("pick"),       QStringLiteral("viewClick"),  QStringLiteral("viewDrag"),
            QStringLiteral("dump"),       QStringLiteral("wait")};
}

// Fills the table that RunStep dispatches on. The handlers hold this pointer, so the runner has to
// stay at its address for as long as they may be called. Undo and redo share one method, as do
// viewClick and viewDrag, with a flag telling them apart.
ScenarioRunner::ScenarioRunner(Session& session, MainWindow& window, const QString& folder)
    : m_session(session), m_window(window), m_folder(folder)
{
    using namespace std::placeholders;
    // "do" and "note" are added to the keys of each kind. Without "do" in the list RunStep would
    // refuse every step, since it checks all the keys a step has.
    const auto add = [this](const char* kind, QStringList keys, Handler handler) {
        keys.append(QStringLiteral("do"));
        keys.append(QStringLiteral("note"));
        m_handlers[QLatin1String(kind)] = {keys, std::move(handler)};
    };
    add("click", {QStringLiteral("name")}, std::bind(&ScenarioRunner::Click, this, _1, _2));
    add("tab", {QStringLiteral("index"), QStringLiteral("name")}, std::bind(&ScenarioRunner::Tab, this, _1, _2));
    add("combo", {QStringLiteral("text"), QStringLiteral("name")}, std::bind(&ScenarioRunner::Combo, this, _1, _2));
    add("listClick", {QStringLiteral("name"), QStringLiteral("row"), QStringLiteral("text")},
        std::bind(&ScenarioRunner::ListClick, this, _1, _2));
    add("listKey", {QStringLiteral("name"), QStringLiteral("key")}, std::bind(&ScenarioRunner::ListKey, this, _1, _2));
    add("edit", {QStringLiteral("text")}, std::bind(&ScenarioRunner::Edit, this, _1, _2));
    add("editCancel", {}, std::bind(&ScenarioRunner::EditCancel, this, _1, _2));
    add("color", {QStringLiteral("name"), QStringLiteral("color")}, std::bind(&ScenarioRunner::Color, this, _1, _2));
    add("undo", {QStringLiteral("name")}, [this](const QJsonObject& s, QString& e) { return UndoRedo(s, true, e); });
    add("redo", {QStringLiteral("name")}, [this](const QJsonObject& s, QString& e) { return UndoRedo(s, false, e); });
    add("tolerance", {QStringLiteral("value"), QStringLiteral("type")},
        std::bind(&ScenarioRunner::Tolerance, this, _1, _2));
    add("select", {QStringLiteral("handle")}, std::bind(&ScenarioRunner::Select, this, _1, _2));
    add("setAvatar", {QStringLiteral("handle")}, std::bind(&ScenarioRunner::SetAvatar, this, _1, _2));
    add("dialogMode", {QStringLiteral("mode")}, std::bind(&ScenarioRunner::DialogMode, this, _1, _2));
    add("loadFile", {QStringLiteral("scene"), QStringLiteral("type")},
        std::bind(&ScenarioRunner::LoadFile, this, _1, _2));
    // Takes no keys of its own and cannot fail. Effects that arrive as queued events are handled
    // when Run settles after the step.
    add("play", {}, [this](const QJsonObject&, QString&) {
        m_session.Play();
        return true;
    });
    add("stop", {}, [this](const QJsonObject&, QString&) {
        m_session.Stop();
        return true;
    });
    add("setAnswer",
        {QStringLiteral("objectList"), QStringLiteral("selected"), QStringLiteral("currentAvatar"),
         QStringLiteral("groups"), QStringLiteral("backface"), QStringLiteral("dialogMode"), QStringLiteral("playing"),
         QStringLiteral("result"), QStringLiteral("uniqueName"), QStringLiteral("pick")},
        std::bind(&ScenarioRunner::SetAnswer, this, _1, _2));
    add("pick",
        {QStringLiteral("object"), QStringLiteral("elements"), QStringLiteral("regions"), QStringLiteral("cells"),
         QStringLiteral("mode")},
        std::bind(&ScenarioRunner::Pick, this, _1, _2));
    add("viewClick", {QStringLiteral("object"), QStringLiteral("cell"), QStringLiteral("modifiers")},
        [this](const QJsonObject& s, QString& e) { return ViewClick(s, false, e); });
    add("viewDrag",
        {QStringLiteral("object"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("modifiers")},
        [this](const QJsonObject& s, QString& e) { return ViewClick(s, true, e); });
    add("treeSelect", {QStringLiteral("handle")}, std::bind(&ScenarioRunner::TreeSelect, this, _1, _2));
    add("chooseAvatar", {QStringLiteral("handle")}, std::bind(&ScenarioRunner::ChooseAvatar, this, _1, _2));
    add("dump", {QStringLiteral("label"), QStringLiteral("scene")}, std::bind(&ScenarioRunner::Dump, this, _1, _2));
    add("wait", {QStringLiteral("ms")}, std::bind(&ScenarioRunner::Wait, this, _1, _2));
}

// The first pass handles what a step posted, and that may include calls of deleteLater().
// processEvents() does not carry these out by itself, so they are sent explicitly, or a closed
// editor could still exist in the next step. The second pass handles what the deletions posted in
// turn, and the window is synchronised last, when all of that is done.
void ScenarioRunner::Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    m_window.SyncNow();
}

// Steps count from 1 in the trace and in messages. The outputs failedStep, failedKind and error
// are written only on failure, and an empty array succeeds without touching them. Steps after the
// first failed one do not run.
bool ScenarioRunner::Run(const QJsonArray& steps, QString& error, int& failedStep, QString& failedKind)
{
    // Events left from making and showing the window are handled before the first step number is
    // set, so they are not taken for effects of step 1.
    Settle();
    for (int i = 0; i < steps.size(); ++i) {
        const int number = i + 1;
        // Set before the step runs, so that whatever it causes, the settling included, happens
        // under its number.
        m_session.trace.SetStep(number);
        const QJsonObject step = steps[i].toObject();
        const QString kind = step.value(QStringLiteral("do")).toString();
        QString message;
        bool ok = false;
        // For a step that is no object, toObject() gave an empty one and kind is empty. The step
        // is turned down here, so RunStep can rely on a string in "do".
        if (!steps[i].isObject() || !step.value(QStringLiteral("do")).isString()) {
            message = QStringLiteral("a step must be an object whose \"do\" names its kind");
        } else {
            ok = RunStep(step, message);
        }
        Settle();
        if (!ok) {
            failedStep = number;
            failedKind = kind;
            // A step without a usable "do" has no kind to show and reads "step 2: ...". Otherwise
            // the kind stands in brackets, as in "step 2 (click): ...".
            error = kind.isEmpty() ? QStringLiteral("step %1: %2").arg(number).arg(message)
                                   : QStringLiteral("step %1 (%2): %3").arg(number).arg(kind, message);
            return false;
        }
    }
    return true;
}

// Finds the handler by kind, checks the keys and passes the handler's result on. The handler
// checks the values, so between them a step is fully examined.
bool ScenarioRunner::RunStep(const QJsonObject& step, QString& error)
{
    const QString kind = step.value(QStringLiteral("do")).toString();
    const auto it = m_handlers.find(kind);
    if (it == m_handlers.end()) {
        error = QStringLiteral("unknown step kind; known kinds: %1").arg(StepKinds().join(QStringLiteral(", ")));
        return false;
    }
    // All keys are checked before the handler starts, so a misspelt one changes nothing. A click
    // step with "nme" fails with: unknown key "nme" (this kind takes: name).
    for (auto key = step.begin(); key != step.end(); ++key) {
        if (!it->second.first.contains(key.key())) {
            // A copy, because "do" and "note" are taken out for the message while the table has to
            // keep them.
            QStringList known = it->second.first;
            known.removeAll(QStringLiteral("do"));
            known.removeAll(QStringLiteral("note"));
            error = QStringLiteral("unknown key %1 (this kind takes: %2)")
                        .arg(Quoted(key.key()), known.isEmpty() ? QStringLiteral("nothing") : known.join(", "));
            return false;
        }
    }
    return it->second.second(step, error);
}

// Gets the widget a step names, as type T, or null with the reason in error. Without a fallback
// the key must hold a string. With one, a value that is no string selects the fallback, so {"do":
// "tab", "index": 1} works on qtTabWidget. The panel is fetched from the window on each call and
// no pointer is kept between steps.
template <class T>
T* ScenarioRunner::Find(const QJsonObject& step, const char* key, QString& error, const char* fallback)
{
    QWidget* section = m_window.Section();
    const QJsonValue value = step.value(QLatin1String(key));
    if (!value.isString() && !fallback) {
        error = QStringLiteral("\"%1\" must name an object of the panel").arg(QLatin1String(key));
        return nullptr;
    }
    const QString name = value.isString() ? value.toString() : QLatin1String(fallback);
    if (!section) {
        error = QStringLiteral("there is no panel");
        return nullptr;
    }
    // findChild() looks only below the section, so the section itself is compared first.
    QObject* found = section->objectName() == name ? section : section->findChild<QObject*>(name);
    if (!found) {
        error = QStringLiteral("no object named %1 in the panel").arg(Quoted(name));
        return nullptr;
    }
    // The search above is for any QObject, and the type is tested only now. That separates "no
    // such name" from "wrong class", and the second message can give both classes.
    T* typed = qobject_cast<T*>(found);
    if (!typed) {
        error = QStringLiteral("%1 is a %2, not a %3")
                    .arg(Quoted(name), ClassName(found), QString::fromLatin1(T::staticMetaObject.className()));
        return nullptr;
    }
    return typed;
}

// Visible and enabled take the parents into account. A widget on a tab page that is not current is
// therefore not reachable, and the scenario needs a tab step first. The name only serves the
// message.
bool ScenarioRunner::Reachable(QWidget* widget, const QString& name, bool needEnabled, QString& error)
{
    if (!widget->isVisible()) {
        error = QStringLiteral("%1 is not visible, so it cannot be reached").arg(Quoted(name));
        return false;
    }
    if (needEnabled && !widget->isEnabled()) {
        error = QStringLiteral("%1 is disabled").arg(Quoted(name));
        return false;
    }
    return true;
}

// Unlike the other steps that use a widget, this one accepts a disabled target, hence the false
// passed to Reachable. Colour buttons are turned away before that test, so they get the hint about
// "color" whether they are visible or not.
bool ScenarioRunner::Click(const QJsonObject& step, QString& error)
{
    QWidget* target = Find<QWidget>(step, "name", error);
    if (!target)
        return false;
    const QString name = target->objectName();
    if (qobject_cast<QColorButton*>(target)) {
        error = QStringLiteral("%1 is a colour button: its click opens a dialog; use \"color\"").arg(Quoted(name));
        return false;
    }
    if (!Reachable(target, name, false, error))
        return false;
    // A disabled widget gets the click all the same and, as for a person, nothing happens.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, userinput::ClickPoint(target));
    return true;
}

bool ScenarioRunner::Tab(const QJsonObject& step, QString& error)
{
    auto* tabs = Find<QTabWidget>(step, "name", error, "qtTabWidget");
    int index = 0;
    // The order matters: Find has to succeed before tabs is used in the last test, and || stops at
    // the first failure. Each of the three has set error by then.
    if (!tabs || !ReadInt(step, "index", index, error) || !Reachable(tabs, tabs->objectName(), true, error))
        return false;
    QTabBar* bar = tabs->tabBar();
    if (index < 0 || index >= bar->count()) {
        error =
            QStringLiteral("%1 has no tab %2 (%3 tabs)").arg(Quoted(tabs->objectName())).arg(index).arg(bar->count());
        return false;
    }
    if (!bar->isTabEnabled(index)) {
        error = QStringLiteral("tab %1 is disabled").arg(index);
        return false;
    }
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    // The click goes through the tab bar like a real one and may have no effect, for instance when
    // a slot switches back. Without this test the steps that follow would run on the wrong page.
    if (tabs->currentIndex() != index) {
        error = QStringLiteral("tab %1 did not become current").arg(index);
        return false;
    }
    return true;
}

// The item is chosen by its text and not by position, and case counts. If several items share the
// text, findText returns the first.
bool ScenarioRunner::Combo(const QJsonObject& step, QString& error)
{
    auto* combo = Find<QComboBox>(step, "name", error, "qtSortComboBox");
    if (!combo || !Reachable(combo, combo->objectName(), true, error))
        return false;
    if (!step.value(QStringLiteral("text")).isString()) {
        error = QStringLiteral("\"text\" must name the item to choose");
        return false;
    }
    const QString text = step.value(QStringLiteral("text")).toString();
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        error = QStringLiteral("%1 has no item %2 (items: %3)")
                    .arg(Quoted(combo->objectName()), Quoted(text), items.join(QStringLiteral(", ")));
        return false;
    }
    // What a choice in the drop-down does: the current item changes, then the activation is reported.
    combo->setCurrentIndex(index);
    // setCurrentIndex() reports only a change of index and does not emit activated. Choosing the
    // item that is already current would otherwise reach no slot, though a person's choice does.
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
    return true;
}

// Resolves the row by number or by text, scrolls it into view and clicks its centre. A click
// rather than setCurrentRow() lets the list apply its own rules for selection and editing.
bool ScenarioRunner::ListClick(const QJsonObject& step, QString& error)
{
    auto* list = Find<QListWidget>(step, "name", error);
    if (!list || !Reachable(list, list->objectName(), true, error))
        return false;
    const QString name = list->objectName();
    int row = -1;
    // The two answers are equal when both keys are given and when neither is, so a single
    // comparison refuses both cases.
    if (step.contains(QStringLiteral("row")) == step.contains(QStringLiteral("text"))) {
        error = QStringLiteral("give either \"row\" or \"text\"");
        return false;
    }
    if (step.contains(QStringLiteral("row"))) {
        if (!ReadInt(step, "row", row, error))
            return false;
        if (row < 0 || row >= list->count()) {
            error = QStringLiteral("%1 has no row %2 (%3 rows)").arg(Quoted(name)).arg(row).arg(list->count());
            return false;
        }
    } else {
        const QString text = step.value(QStringLiteral("text")).toString();
        // The loop stops at the first match, so of rows with equal text the topmost is clicked.
        // The others can be reached with "row".
        for (int r = 0; r < list->count() && row < 0; ++r) {
            if (list->item(r)->text() == text)
                row = r;
        }
        if (row < 0) {
            QStringList rows;
            for (int r = 0; r < list->count(); ++r)
                rows.append(list->item(r)->text());
            error = QStringLiteral("%1 has no row %2 (rows: %3)")
                        .arg(Quoted(name), Quoted(text), rows.isEmpty() ? QStringLiteral("none") : rows.join(", "));
            return false;
        }
    }
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    // Scrolling can leave layout work in the queue. It is finished here, since the rectangle read
    // next has to be the row's final place.
    QCoreApplication::processEvents();
    const QRect rect = list->visualItemRect(item);
    // A hidden row has no valid rectangle. The centre is the point to be clicked, so it has to lie
    // inside the viewport, while the row's edges may stick out.
    if (!rect.isValid() || !list->viewport()->rect().contains(rect.center())) {
        error = QStringLiteral("row %1 of %2 cannot be seen").arg(row).arg(Quoted(name));
        return false;
    }
    // Items are drawn on the viewport and the rectangle is in its coordinates, so the click goes
    // there and not to the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    return true;
}

bool ScenarioRunner::ListKey(const QJsonObject& step, QString& error)
{
    auto* list = Find<QListWidget>(step, "name", error);
    if (!list || !Reachable(list, list->objectName(), true, error))
        return false;
    const QString text = step.value(QStringLiteral("key")).toString();
    const QKeySequence sequence(text);
    // A sequence may hold several key presses, such as "Ctrl+K, Ctrl+C". Just one is accepted,
    // because only the first would be sent.
    if (text.isEmpty() || sequence.count() != 1 || sequence[0] == Qt::Key_unknown) {
        error = QStringLiteral("%1 is not a key (e.g. \"Down\", \"Up\", \"F2\", \"Ctrl+A\")").arg(Quoted(text));
        return false;
    }
    const int combined = sequence[0];
    // The integer holds the key and the modifiers in separate bits. "Ctrl+A" is 0x04000041:
    // clearing the modifier bits leaves 0x41, Key_A, and keeping only them leaves 0x04000000, the
    // control modifier.
    const auto key = static_cast<Qt::Key>(combined & ~Qt::KeyboardModifierMask);
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(combined & Qt::KeyboardModifierMask);
    // A person typing would have the focus in the list, so it is given before the key is sent.
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, key, modifiers);
    return true;
}

// Types into an editor that is already open. An earlier step has to open it, for example listKey
// with "F2" on an editable row.
bool ScenarioRunner::Edit(const QJsonObject& step, QString& error)
{
    if (!step.value(QStringLiteral("text")).isString()) {
        error = QStringLiteral("\"text\" must be the text to type");
        return false;
    }
    QLineEdit* editor = userinput::OpenItemEditor(m_window.Section());
    if (!editor) {
        error = QStringLiteral("no item editor is open");
        return false;
    }
    editor->setFocus(Qt::OtherFocusReason);
    // Selecting everything and deleting it makes the new text replace the old. It also makes an
    // empty "text" work, since then nothing is typed and the field stays empty.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    userinput::TypeText(editor, step.value(QStringLiteral("text")).toString());
    // Return commits the text and the view closes its editor, so the pointer is not used after
    // this.
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

// The counterpart of Edit: Escape closes the editor and the item keeps its former text. It fails
// when no editor is open, so a scenario notices that its editing never began.
bool ScenarioRunner::EditCancel(const QJsonObject&, QString& error)
{
    QLineEdit* editor = userinput::OpenItemEditor(m_window.Section());
    if (!editor) {
        error = QStringLiteral("no item editor is open");
        return false;
    }
    QTest::keyClick(editor, Qt::Key_Escape);
    return true;
}

bool ScenarioRunner::Color(const QJsonObject& step, QString& error)
{
    auto* button = Find<QColorButton>(step, "name", error);
    if (!button || !Reachable(button, button->objectName(), true, error))
        return false;
    const QString text = step.value(QStringLiteral("color")).toString();
    const QColor colour(text);
    // QColor also understands names such as "red". The test for "#" keeps those out of scenarios
    // even though the colour itself would be valid.
    if (!colour.isValid() || !text.startsWith(QLatin1Char('#'))) {
        error = QStringLiteral("\"color\" must be \"#rrggbb\", not %1").arg(Quoted(text));
        return false;
    }
    // What an accepted colour dialog does.
    button->ApplyUserColor(colour);
    return true;
}

// Calls the colour button's own undo or redo, without a click, because a click on this kind of
// button opens a dialog. The button must still be visible and enabled, as it would have to be for
// a person.
bool ScenarioRunner::UndoRedo(const QJsonObject& step, bool undo, QString& error)
{
    auto* button = Find<QColorButton>(step, "name", error);
    if (!button || !Reachable(button, button->objectName(), true, error))
        return false;
    if (undo)
        button->Undo();
    else
        button->Redo();
    return true;
}

bool ScenarioRunner::Tolerance(const QJsonObject& step, QString& error)
{
    // The step itself may not carry "name", as RunStep would refuse it. Adding it to a copy lets
    // Find do the lookup and word the errors.
    QJsonObject named = step;
    named.insert(QStringLiteral("name"), QStringLiteral("qtToleranceComboDoubleSpinBox"));
    auto* box = Find<QComboDoubleSpinBox>(named, "name", error);
    if (!box || !Reachable(box, box->objectName(), true, error))
        return false;
    // As with a list row, equal answers mean both keys or neither, and both cases are refused.
    if (step.contains(QStringLiteral("value")) == step.contains(QStringLiteral("type"))) {
        error = QStringLiteral("give either \"value\" (a number) or \"type\" (text to type)");
        return false;
    }
    if (step.contains(QStringLiteral("value"))) {
        if (!step.value(QStringLiteral("value")).isDouble()) {
            error = QStringLiteral("\"value\" must be a number");
            return false;
        }
        // "value" hands the number straight to the box. "type" below goes through the keyboard
        // instead, so the spin box's own checking of typed text takes part.
        box->SetValue(step.value(QStringLiteral("value")).toDouble());
        return true;
    }
    auto* spin = box->findChild<QDoubleSpinBox*>();
    if (!spin) {
        error = QStringLiteral("the tolerance box has no spin box to type into");
        return false;
    }
    spin->setFocus(Qt::OtherFocusReason);
    // The old text is cleared first, so typing "0.5" does not add to what was there, and Return
    // then completes the entry.
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Backspace);
    userinput::TypeText(spin, step.value(QStringLiteral("type")).toString());
    QTest::keyClick(spin, Qt::Key_Return);
    return true;
}

// Selects through the session, while "selected" in a setAnswer step only changes the scene's
// field. The two let a scenario compare an announced change with an unannounced one.
bool ScenarioRunner::Select(const QJsonObject& step, QString& error)
{
    ZD::ObjectHandle handle = 0;
    // Tested before ReadHandle, which would call an absent key a malformed handle. The message
    // here tells the reader that null is the way to select nothing.
    if (!step.contains(QStringLiteral("handle"))) {
        error = QStringLiteral("\"handle\" must name the object to select (null for none)");
        return false;
    }
    if (!ReadHandle(step, "handle", handle, error))
        return false;
    m_session.SelectObject(handle);
    return true;
}

// Goes through the session as Select does. To change just the value the host answers with, a
// scenario uses "currentAvatar" in a setAnswer step.
bool ScenarioRunner::SetAvatar(const QJsonObject& step, QString& error)
{
    ZD::ObjectHandle handle = 0;
    if (!step.contains(QStringLiteral("handle"))) {
        error = QStringLiteral("\"handle\" must name the avatar (null for none)");
        return false;
    }
    if (!ReadHandle(step, "handle", handle, error))
        return false;
    m_session.SetCurrentAvatar(handle);
    return true;
}

// Calls the session's announcement, whereas "dialogMode" in a setAnswer step only writes the
// scene's field. The number is cast without a look at the enumerators, so any integer ReadInt
// accepts is passed on.
bool ScenarioRunner::DialogMode(const QJsonObject& step, QString& error)
{
    int mode = 0;
    if (!ReadInt(step, "mode", mode, error))
        return false;
    m_session.AnnounceDialogMode(static_cast<ZD::EDialogMode>(mode));
    return true;
}

// With "scene" the scene is exchanged first and the load follows. Without it only the load happens
// and the current scene stays. The type and the new scene are both read before anything changes,
// so a failed step leaves the session as it was.
bool ScenarioRunner::LoadFile(const QJsonObject& step, QString& error)
{
    // Stays in force when the step has no "type", because ReadInt is then not called.
    int type = ZD::FT_Project;
    if (step.contains(QStringLiteral("type")) && !ReadInt(step, "type", type, error))
        return false;
    if (step.contains(QStringLiteral("scene"))) {
        SceneDocument document;
        if (!ResolveScene(step.value(QStringLiteral("scene")), m_folder, document, error))
            return false;
        m_session.ReplaceScene(document);
        m_session.NoteChange(QStringLiteral("host: scene %1 opened").arg(document.source));
    }
    // Comes after ReplaceScene, so that whoever reacts to the load finds the new scene already in
    // place.
    m_session.LoadFile(static_cast<ZD::EFileType>(type));
    return true;
}

// Changes what the simulated host answers by writing to its scene or its overrides directly. The
// answers are applied in the order of the code, not of the JSON. A failure part of the way keeps
// those already applied and skips the closing note: with a good "objectList" and a bad "backface",
// the new list stays.
bool ScenarioRunner::SetAnswer(const QJsonObject& step, QString& error)
{
    sim::SimulatedHost& host = m_session.host;
    sim::Scene& scene = host.scene;
    QStringList changed;
    // "do" is itself one of the keys, so a step holding nothing else has size 1 and sets no
    // answer.
    if (step.size() <= 1) {
        error = QStringLiteral("give at least one answer to set");
        return false;
    }
    if (step.contains(QStringLiteral("objectList"))) {
        ZD::ObjectHandleList handles;
        for (const QJsonValue value : step.value(QStringLiteral("objectList")).toArray()) {
            // ReadHandle takes an object and a key, so each bare value is wrapped under "h" to
            // pass the same checks. A null in the list becomes handle 0.
            QJsonObject one{{QStringLiteral("h"), value}};
            ZD::ObjectHandle handle = 0;
            if (!ReadHandle(one, "h", handle, error)) {
                error = QStringLiteral("\"objectList\" must be an array of object handles");
                return false;
            }
            handles.push_back(handle);
        }
        if (!step.value(QStringLiteral("objectList")).isArray()) {
            error = QStringLiteral("\"objectList\" must be an array of object handles");
            return false;
        }
        // Reached only when every entry was good, so a bad one leaves the former list whole.
        scene.objectList = handles;
        changed.append(QStringLiteral("object list"));
    }
    if (step.contains(QStringLiteral("selected"))) {
        // Writes straight into the scene. That works because ReadHandle does not touch its output
        // when it fails.
        if (!ReadHandle(step, "selected", scene.selected, error))
            return false;
        changed.append(QStringLiteral("selected object (no signal)"));
    }
    if (step.contains(QStringLiteral("currentAvatar"))) {
        if (!ReadHandle(step, "currentAvatar", scene.currentAvatar, error))
            return false;
        changed.append(QStringLiteral("current avatar"));
    }
    if (step.contains(QStringLiteral("groups"))) {
        const QJsonObject groups = step.value(QStringLiteral("groups")).toObject();
        ZD::ObjectHandle handle = 0;
        // The test that the scene has this object is also what permits using the result of Find
        // without a check when the groups are stored further down.
        if (!groups.contains(QStringLiteral("object")) || !ReadHandle(groups, "object", handle, error) ||
            !scene.Find(handle)) {
            error = QStringLiteral("\"groups\" must be {\"object\": <handle of an object of the scene>, "
                                   "\"groups\": [...]}");
            return false;
        }
        // The groups are parsed into a local list against the object's element layout and moved
        // over only on success. Faulty groups therefore leave the object's present ones as they
        // are.
        std::vector<sim::HideGroup> parsed;
        if (!ParseGroups(groups.value(QStringLiteral("groups")), QStringLiteral("groups.groups"),
                         ElementLayoutOf(m_session.document, handle), parsed, error))
            return false;
        scene.Find(handle)->hideGroups = std::move(parsed);
        changed.append(QStringLiteral("groups of #%1").arg(handle));
    }
    if (step.contains(QStringLiteral("backface"))) {
        if (!step.value(QStringLiteral("backface")).isBool()) {
            error = QStringLiteral("\"backface\" must be true (back faces visible) or false");
            return false;
        }
        scene.backfaceVisible = step.value(QStringLiteral("backface")).toBool();
        changed.append(QStringLiteral("back-face flag"));
    }
    if (step.contains(QStringLiteral("dialogMode"))) {
        int mode = 0;
        if (!ReadInt(step, "dialogMode", mode, error))
            return false;
        scene.dialogMode = static_cast<ZD::EDialogMode>(mode);
        changed.append(QStringLiteral("dialog mode (not announced)"));
    }
    if (step.contains(QStringLiteral("playing"))) {
        if (!step.value(QStringLiteral("playing")).isBool()) {
            error = QStringLiteral("\"playing\" must be true or false");
            return false;
        }
        scene.playing = step.value(QStringLiteral("playing")).toBool();
        changed.append(QStringLiteral("playing (no signal)"));
    }
    if (step.contains(QStringLiteral("result"))) {
        const QJsonObject result = step.value(QStringLiteral("result")).toObject();
        const QString operation = result.value(QStringLiteral("operation")).toString();
        const QJsonValue code = result.value(QStringLiteral("code"));
        // An explicit null removes the override and the operation answers normally again. An
        // absent "code" is undefined, not null, so it goes to the other branch and fails there as
        // no number.
        if (code.isNull()) {
            if (!sim::SimulatedHost::ResultOperationNames().contains(operation)) {
                error = QStringLiteral("%1 is not an operation that returns a result").arg(Quoted(operation));
                return false;
            }
            host.ClearResultOverride(operation);
        } else {
            const double number = code.toDouble();
            // The range runs from the lowest signed to the highest unsigned 32-bit value, so both
            // spellings of a code are accepted: 4294967295 and -1 give the same result, as do
            // 2147483648 and -2147483648.
            if (!code.isDouble() || std::floor(number) != number || number < -2147483648.0 || number > 4294967295.0) {
                error = QStringLiteral("\"result\" must be {\"operation\": \"<name>\", \"code\": <32-bit code> or "
                                       "null}");
                return false;
            }
            // Codes may be written as unsigned (2147483648 for 0x80000000).
            const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<qint64>(number)));
            if (!host.SetResultOverride(operation, value)) {
                error = QStringLiteral("%1 is not an operation that returns a result (one of: %2)")
                            .arg(Quoted(operation), sim::SimulatedHost::ResultOperationNames().join(", "));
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
        // Null passes an empty optional, which is different from passing an empty name.
        host.SetUniqueNameAnswer(value.isNull() ? std::optional<ZD::WString>()
                                                : std::optional<ZD::WString>(ZD::ToWString(value.toString())));
        changed.append(QStringLiteral("unique name"));
    }
    if (step.contains(QStringLiteral("pick"))) {
        ZD::ElementSelectionMap pick;
        const QJsonObject object = step.value(QStringLiteral("pick")).toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool ok = false;
            // JSON keys are strings, so the handle is converted from text: {"12": [0, 3]} gives
            // handle 12 with the elements 0 and 3. A key such as "x" fails the conversion.
            const qulonglong handle = it.key().toULongLong(&ok);
            if (!ok || !it.value().isArray()) {
                error = QStringLiteral("\"pick\" must be {\"<handle>\": [indices], ...}");
                return false;
            }
            // The entry for a handle is created by the first index inserted, so a handle with an
            // empty array does not appear in the map.
            for (const QJsonValue index : it.value().toArray())
                pick[handle].insert(static_cast<ZD::ElementIndex>(index.toDouble()));
        }
        // Replaces the whole pick and does not merge, so {} leaves nothing picked.
        scene.pick = pick;
        changed.append(QStringLiteral("pick"));
    }
    // One note covers the whole step, for example "answer set: object list, current avatar".
    m_session.NoteChange(QStringLiteral("answer set: %1").arg(changed.join(QStringLiteral(", "))));
    return true;
}

// Sets the viewport's pick without the mouse, unlike viewClick and viewDrag. An absent "mode"
// means replace. Object, mode and elements are all checked before the view is touched.
bool ScenarioRunner::Pick(const QJsonObject& step, QString& error)
{
    const QString mode = step.value(QStringLiteral("mode")).toString(QStringLiteral("replace"));
    SceneView* view = m_window.View();
    // Handled first because clearing needs no object, which the code below insists on.
    if (mode == QLatin1String("clear")) {
        view->ClearPick();
        m_session.NoteChange(QStringLiteral("viewport pick cleared"));
        return true;
    }
    ZD::ObjectHandle handle = 0;
    if (!step.contains(QStringLiteral("object")) || !ReadHandle(step, "object", handle, error) ||
        !m_session.host.scene.Find(handle)) {
        error = QStringLiteral("\"object\" must be the handle of an object of the scene");
        return false;
    }
    SceneView::PickMode pickMode = SceneView::PickMode::Replace;
    if (mode == QLatin1String("add"))
        pickMode = SceneView::PickMode::Add;
    else if (mode == QLatin1String("toggle"))
        pickMode = SceneView::PickMode::Toggle;
    else if (mode != QLatin1String("replace")) {
        error = QStringLiteral("\"mode\" must be replace, add, toggle or clear");
        return false;
    }
    // The elements are given as a group's are in a scene file.
    QJsonObject asGroup{{QStringLiteral("name"), QStringLiteral("pick")}};
    // Only the keys the step has are copied, so ParseGroups sees the same as for a group in a
    // scene file and can apply its own rules and messages.
    for (const char* key : {"elements", "regions", "cells"}) {
        if (step.contains(QLatin1String(key)))
            asGroup.insert(QLatin1String(key), step.value(QLatin1String(key)));
    }
    std::vector<sim::HideGroup> parsed;
    if (!ParseGroups(QJsonArray{asGroup}, QStringLiteral("pick"), m_session.document.Layout(handle), parsed, error))
        return false;
    // Exactly one group was handed to ParseGroups, and front() relies on getting it back.
    view->Pick(handle, parsed.front().elements, pickMode);
    m_session.NoteChange(QStringLiteral("viewport pick (%1) on #%2").arg(mode).arg(handle));
    return true;
}

// Plays a click on one cell, or a drag between two cells of the same object. The drag flag decides
// which keys are read: "cell" alone, or "from" and "to". Both end in real mouse events on the
// view, so its own handling of modifiers is exercised.
bool ScenarioRunner::ViewClick(const QJsonObject& step, bool drag, QString& error)
{
    SceneView* view = m_window.View();
    ZD::ObjectHandle handle = 0;
    if (!step.contains(QStringLiteral("object")) || !ReadHandle(step, "object", handle, error) ||
        !view->IsDrawn(handle)) {
        error = QStringLiteral("\"object\" must be the handle of an object drawn in the viewport");
        return false;
    }
    Qt::KeyboardModifiers modifiers;
    if (!ReadModifiers(step, modifiers, error))
        return false;
    QPoint from;
    QPoint to;
    if (!ReadCell(step.value(drag ? QStringLiteral("from") : QStringLiteral("cell")), drag ? "from" : "cell", from,
                  error))
        return false;
    if (drag && !ReadCell(step.value(QStringLiteral("to")), "to", to, error))
        return false;
    QPoint start;
    QPoint end;
    // Turns grid cells into points of the view. The second cell is looked up only for a drag,
    // since for a click "to" still has its default value.
    if (!view->CellCenter(handle, from.x(), from.y(), start) ||
        (drag && !view->CellCenter(handle, to.x(), to.y(), end))) {
        error = QStringLiteral("the cell is outside the grid of #%1").arg(handle);
        return false;
    }
    if (!drag) {
        QTest::mouseClick(view, Qt::LeftButton, modifiers, start);
        return true;
    }
    QTest::mousePress(view, Qt::LeftButton, modifiers, start);
    for (int i = 1; i <= 4; ++i) {
        // Four moves in equal parts, the last at the end point. From (10, 10) to (50, 30) they are
        // (20, 15), (30, 20), (40, 25) and (50, 30), so the view sees a path and not one jump.
        const QPoint at = start + (end - start) * i / 4;
        // A move is caused by no button, but the left one is given as held down. That is how a
        // widget tells dragging from plain hovering.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, modifiers, end);
    return true;
}

// A person's click on the object in the window's scene tree.
bool ScenarioRunner::TreeSelect(const QJsonObject& step, QString& error)
{
    ZD::ObjectHandle handle = 0;
    if (!step.contains(QStringLiteral("handle")) || !ReadHandle(step, "handle", handle, error)) {
        // An absent key leaves error empty and gets this text, while a bad value keeps the more
        // exact message from ReadHandle.
        if (error.isEmpty())
            error = QStringLiteral("\"handle\" must name the object to click (null for \"nothing selected\")");
        return false;
    }
    QTreeWidget* tree = m_window.Tree();
    // Null arrives as handle 0, for which the tree must have an item standing for "nothing
    // selected".
    QTreeWidgetItem* item = m_window.TreeItem(handle);
    if (!item) {
        error = QStringLiteral("the scene tree has no object #%1").arg(handle);
        return false;
    }
    tree->scrollToItem(item);
    // As for list rows, the scrolling is completed before the item's rectangle is read.
    QCoreApplication::processEvents();
    const QRect rect = tree->visualItemRect(item);
    if (!rect.isValid() || !tree->viewport()->rect().contains(rect.center())) {
        error = QStringLiteral("the scene tree's item of #%1 cannot be seen").arg(handle);
        return false;
    }
    // The click passes through the tree's own selection handling, whereas a select step calls the
    // session and leaves the tree out.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    return true;
}

// A person's choice in the window's current-avatar box.
bool ScenarioRunner::ChooseAvatar(const QJsonObject& step, QString& error)
{
    ZD::ObjectHandle handle = 0;
    if (!step.contains(QStringLiteral("handle")) || !ReadHandle(step, "handle", handle, error)) {
        if (error.isEmpty())
            error = QStringLiteral("\"handle\" must name the avatar to choose (null for none)");
        return false;
    }
    QComboBox* combo = m_window.AvatarChoice();
    // The entry is found by the handle stored with it and not by its label. Null looks for 0, so
    // it works when the box has an entry for no avatar.
    const int index = combo->findData(QVariant::fromValue<quint64>(handle));
    if (index < 0) {
        error = QStringLiteral("the current-avatar box offers no #%1").arg(handle);
        return false;
    }
    combo->setCurrentIndex(index);
    // Emitted by hand because setting the index in code does not count as a user's choice, just as
    // in Combo.
    emit combo->activated(index);
    return true;
}

// Adds a labelled snapshot of the panel to the trace. Since Run settles after each step, the
// snapshot shows the panel with the effects of the preceding step completed. Without a panel the
// dump is still recorded, with an empty state.
bool ScenarioRunner::Dump(const QJsonObject& step, QString& error)
{
    if (!step.value(QStringLiteral("label")).isString()) {
        error = QStringLiteral("\"label\" must name the dump");
        return false;
    }
    QJsonObject state = PanelState(m_window.Section());
    // Here "scene" is a switch, whereas in a loadFile step the same key holds the scene to open.
    // Anything but true leaves the scene out.
    if (step.value(QStringLiteral("scene")).toBool())
        state.insert(QStringLiteral("scene"), SceneStateJson(m_session.host.scene));
    m_session.trace.AddDump(step.value(QStringLiteral("label")).toString(), state);
    return true;
}

bool ScenarioRunner::Wait(const QJsonObject& step, QString& error)
{
    int ms = 0;
    if (!ReadInt(step, "ms", ms, error))
        return false;
    // qWait() keeps the event loop running, so timers and repaints go on during the pause. A plain
    // sleep would hold them up until it ended.
    QTest::qWait(ms);
    return true;
}

} // namespace standin
