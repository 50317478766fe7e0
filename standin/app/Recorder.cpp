/*
 * Builds a replayable scenario from live use of the window. An application-wide event filter sees
 * input before its target does, signal handlers see what that input changed, and both feed Append,
 * which grows one JSON array of steps. Where the effect is known only after a widget has reacted,
 * the filter leaves a mark that the signal handler reads during the same delivery; Arm clears the
 * marks once the event loop runs again. An open item editor is written as an edit step before the
 * click or tab step that ends it. Input without a step is kept as text for the scenario's
 * description.
 */
#include "standin/app/Recorder.h"

#include "host/widgets/QColorButton.h"
#include "host/widgets/QComboDoubleSpinBox.h"
#include "standin/app/MainWindow.h"
#include "standin/app/SceneView.h"
#include "standin/app/WindowSteps.h"
#include "standin/input/UserInput.h"
#include "standin/scenario/JsonFields.h"
#include "standin/scenario/Scenario.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/scenario/Session.h"
#include "standin/scenario/Steps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace standin {

namespace {

// A code of 0 or Key_unknown counts as a modifier too, so OnKeyPress drops a press that carries no
// usable key.
bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_unknown ||
           key == 0;
}

Qt::KeyboardModifiers HeldKeys(const QKeyEvent& event)
{
    // With the keypad flag left in, a key from the numeric keypad would get a different text in
    // KeyText and would fail the exact comparisons in HistoryKey.
    return event.modifiers() & ~Qt::KeypadModifier;
}

QString KeyText(const QKeyEvent& event)
{
    // The key code and the modifier bits do not overlap, so OR joins them: Key_Z with Ctrl and
    // Shift gives "Ctrl+Shift+Z". PortableText keeps the result the same on every platform and in
    // every language.
    return QKeySequence(event.key() | static_cast<int>(HeldKeys(event))).toString(QKeySequence::PortableText);
}

// Text a person types, as opposed to a key that commands.
bool IsTyping(const QKeyEvent& event)
{
    // Shift is left out of this test because it is part of typing: Shift+A yields the text "A".
    if (HeldKeys(event) & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    // all_of is true for an empty text, hence the separate test. Return and Backspace may carry a
    // control character as text; it is not printable, so they remain key steps.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
}

bool IsCommitKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

Recorder::Pending HistoryKey(const QKeyEvent& event)
{
    // The modifiers are compared exactly, so Ctrl+Shift+Z does not pass as Undo but falls through
    // to Redo. The platform's own bindings are asked only after these fixed ones.
    const Qt::KeyboardModifiers held = HeldKeys(event);
    if (event.key() == Qt::Key_Z && held == Qt::ControlModifier)
        return Recorder::Pending::Undo;
    if ((event.key() == Qt::Key_Y && held == Qt::ControlModifier) ||
        (event.key() == Qt::Key_Z && held == (Qt::ControlModifier | Qt::ShiftModifier)))
        return Recorder::Pending::Redo;
    if (event.matches(QKeySequence::Undo))
        return Recorder::Pending::Undo;
    if (event.matches(QKeySequence::Redo))
        return Recorder::Pending::Redo;
    return Recorder::Pending::None;
}

} // namespace

// The window and the session are held by reference and must outlive the recorder. ConnectPanel and
// ConnectWindow connect only to widgets and actions that exist now, so the panel and the menus
// have to be built first.
Recorder::Recorder(MainWindow& window, Session& session, const QJsonValue& scene)
    : m_window(window), m_session(session), m_scene(scene), m_section(window.Section())
{
    // The window emits FileLoaded once at start, as a host opening its file; a scenario does not by itself.
    Append(steps::LoadFile());
    ConnectPanel();
    ConnectWindow();
    qApp->installEventFilter(this);
}

Recorder::~Recorder()
{
    // The application object must still exist here, so the recorder has to be destroyed before it.
    qApp->removeEventFilter(this);
}

QJsonValue Recorder::SceneValue(const SceneDocument& document)
{
    if (document.source == QLatin1String("sample"))
        return QStringLiteral("sample");
    // The object is stored inline so that later changes to the scene file do not alter the
    // recording. The fallback path is made absolute because a relative one would depend on the
    // working directory of the replay; the read error itself is dropped.
    QJsonObject object;
    QString error;
    if (ReadJsonFile(document.source, QStringLiteral("the scene file"), object, error))
        return object;
    return QFileInfo(document.source).absoluteFilePath();
}

QByteArray Recorder::Text() const
{
    QString description = QStringLiteral("A session recorded in zendral-standin.");
    if (!m_unrecorded.isEmpty())
        description += QStringLiteral(" Not recorded: ") + m_unrecorded.join(QStringLiteral("; ")) + QLatin1Char('.');
    return ScenarioText(m_scene, m_steps, description);
}

bool Recorder::Write(const QString& path, QString& error) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an earlier recording at this path intact. commit also fails after an earlier
    // write error, which covers a write that came out short.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Text()) < 0 || !file.commit()) {
        error = QStringLiteral("cannot write the recording %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void Recorder::Append(const QJsonObject& step)
{
    const QString kind = step.value(QStringLiteral("do")).toString();
    // Text typed in one go is one step.
    if (kind == QLatin1String("type") && !m_steps.isEmpty()) {
        // Only a directly preceding type step on the same widget is extended: "a" then "b" becomes
        // one step with "ab", while a key step between them keeps them apart.
        QJsonObject last = m_steps.last().toObject();
        if (last.value(QStringLiteral("do")) == step.value(QStringLiteral("do")) &&
            last.value(QStringLiteral("name")) == step.value(QStringLiteral("name"))) {
            last.insert(QStringLiteral("text"),
                        last.value(QStringLiteral("text")).toString() + step.value(QStringLiteral("text")).toString());
            // toObject gave a copy, so the joined step has to be put back into the array.
            m_steps.replace(m_steps.size() - 1, last);
            return;
        }
    }
    m_steps.append(step);
}

void Recorder::NotRecorded(const QString& what)
{
    // Each description is listed once, in order of first occurrence, however often the action is
    // repeated.
    if (!m_unrecorded.contains(what))
        m_unrecorded.append(what);
}

void Recorder::FinishEditor()
{
    // Several events can end the same editor, for example a click on a button and the loss of
    // focus that goes with it. The remembered editor makes sure that only the first of them adds
    // an edit step.
    QLineEdit* editor = userinput::OpenItemEditor(m_section);
    if (!editor || editor == m_finishedEditor)
        return;
    // A QPointer turns null when the editor is destroyed, so a later editor at the same address is
    // not taken for this one.
    m_finishedEditor = editor;
    Append(steps::Edit(editor->text()));
}

void Recorder::Arm()
{
    if (m_armed)
        return;
    m_armed = true;
    // A zero timer fires only when control is back in an event loop, after the current event and
    // the signals it emits directly. Calls made before that share the one pending timer. With this
    // as context, the call is dropped if the recorder is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_armed = false;
        m_treeInput = false;
        m_tabInput = false;
        m_colorKey = Pending::None;
        // m_typedText may keep its old value, as it is read only while m_typedTolerance is set.
        m_typedTolerance.clear();
    });
}

bool Recorder::InSection(const QObject* object) const
{
    const QWidget* widget = qobject_cast<const QWidget*>(object);
    // isAncestorOf is false for the widget itself, hence the comparison. It is also false across
    // windows, so popups and dialogs opened from the panel do not count as inside it.
    return widget && m_section && (widget == m_section || m_section->isAncestorOf(widget));
}

// The widget's name when a step can find it by that name in the panel.
QString Recorder::NameOf(const QWidget* widget) const
{
    const QString name = widget->objectName();
    if (name.isEmpty() || !m_section)
        return QString();
    // findChildren does not include the widget it starts from, so the panel is counted separately.
    // Two widgets sharing a name give 2 and thus an empty result, since a step could not tell them
    // apart.
    const int count = m_section->findChildren<QWidget*>(name).size() + (m_section->objectName() == name ? 1 : 0);
    return count == 1 ? name : QString();
}

QListWidget* Recorder::ListOfViewport(const QObject* object) const
{
    // Mouse events on a list arrive at its viewport, not at the list, so the list is found as the
    // parent. Comparing with viewport() rules out its other children.
    auto* list = object ? qobject_cast<QListWidget*>(object->parent()) : nullptr;
    return list && list->viewport() == object && InSection(list) ? list : nullptr;
}

QLineEdit* Recorder::ItemEditor(const QObject* object) const
{
    auto* editor = qobject_cast<QLineEdit*>(const_cast<QObject*>(object));
    // An item's editor is a child of the list's viewport; a line edit elsewhere in the panel fails
    // this test and is handled as an ordinary field.
    return editor && ListOfViewport(editor->parent()) ? editor : nullptr;
}

QComboDoubleSpinBox* Recorder::ToleranceOf(const QObject* object) const
{
    // Input reaches an inner part of the box, such as its line edit or a button, so the search
    // climbs through the parents and ends where the panel does.
    for (; object && InSection(object); object = object->parent()) {
        if (auto* box = qobject_cast<QComboDoubleSpinBox*>(const_cast<QObject*>(object)))
            return box;
    }
    return nullptr;
}

void Recorder::ConnectPanel()
{
    if (!m_section)
        return;
    for (QComboBox* combo : m_section->findChildren<QComboBox*>()) {
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo](int index) {
            const QString name = NameOf(combo);
            if (name.isEmpty())
                return NotRecorded(QStringLiteral("a choice in a combo box without a name of its own"));
            Append(steps::Combo(name, combo->itemText(index)));
        });
    }
    for (QTabWidget* tabs : m_section->findChildren<QTabWidget*>()) {
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int index) {
            // currentChanged is also emitted when code switches the tab. The flag is set only for
            // the wheel and for keys on a tab bar; a mouse click is recorded in OnMousePress and
            // must not be added again here.
            if (m_tabInput && !NameOf(tabs).isEmpty())
                Append(steps::Tab(NameOf(tabs), index));
        });
    }
    for (QComboDoubleSpinBox* box : m_section->findChildren<QComboDoubleSpinBox*>()) {
        connect(box, &QComboDoubleSpinBox::ValueChanged, this, [this, box](double value) {
            const QString name = NameOf(box);
            if (name.isEmpty())
                return NotRecorded(QStringLiteral("a value of a spin box without a name of its own"));
            // Typed and confirmed with Return, or stepped, scrolled, chosen from the presets.
            if (m_typedTolerance == box)
                Append(steps::ToleranceTyped(name, m_typedText));
            else
                Append(steps::ToleranceValue(name, value));
            // Cleared so that a further change during the same delivery is recorded as a value,
            // not once more as the typed text.
            m_typedTolerance.clear();
        });
    }
    for (QColorButton* button : m_section->findChildren<QColorButton*>()) {
        connect(button, &QColorButton::ColorChanged, this, [this, button] {
            const QString name = NameOf(button);
            if (name.isEmpty())
                return NotRecorded(QStringLiteral("a colour of a colour button without a name of its own"));
            // Outside its undo and redo keys only an accepted colour dialog changes the colour now.
            if (m_colorKey == Pending::Undo)
                Append(steps::Undo(name));
            else if (m_colorKey == Pending::Redo)
                Append(steps::Redo(name));
            else
                Append(steps::Color(name, button->GetColor()));
        });
    }
}

void Recorder::ConnectWindow()
{
    connect(m_window.View(), &SceneView::PickGestured, this, &Recorder::OnGesture);
    connect(m_window.Tree(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The current item also changes when code selects or rebuilds rows; only a change while a
        // press or key in the tree is being delivered is a person's choice.
        if (!m_treeInput)
            return;
        const std::optional<ZD::ObjectHandle> handle = MainWindow::HandleOf(item);
        if (!handle || *handle == m_selectedBefore)
            return;
        // Moving the reference along keeps a repeated signal for the same object from adding a
        // second step.
        m_selectedBefore = *handle;
        Append(steps::TreeSelect(*handle));
    });
    QComboBox* avatars = m_window.AvatarChoice();
    connect(avatars, QOverload<int>::of(&QComboBox::activated), this,
            [this, avatars](int index) { Append(steps::ChooseAvatar(avatars->itemData(index).value<quint64>())); });
    // Actions are recognised by object name and others are skipped. The step is built here and
    // copied into the handler, so the mode in an action's data is the one it has now, not the one
    // at the time of the trigger.
    for (QAction* action : m_window.findChildren<QAction*>()) {
        const QString name = action->objectName();
        QJsonObject step;
        if (name == QLatin1String("standinPlayAction"))
            step = steps::Play();
        else if (name == QLatin1String("standinStopAction"))
            step = steps::Stop();
        else if (name == QLatin1String("standinFileLoadedAction"))
            step = steps::LoadFile();
        else if (name == QLatin1String("standinClearPickAction"))
            step = steps::PickClear();
        else if (name == QLatin1String("standinAnnounceModeAction"))
            step = steps::DialogMode(action->data().toInt());
        else
            continue;
        connect(action, &QAction::triggered, this, [this, step] { Append(step); });
    }
    // Opening a scene (a file or the sample) replaces it, then FileLoaded follows.
    connect(&m_session, &Session::SceneReplaced, this,
            [this] { Append(steps::LoadFile(SceneValue(m_session.document))); });
}

bool Recorder::eventFilter(QObject* watched, QEvent* event)
{
    // The native window object receives input as well before its widget does. Ignoring what is not
    // a widget keeps one press from being handled twice.
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        OnMousePress(target, *static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        OnMouseRelease(target, *static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonDblClick:
        OnDoubleClick(target, *static_cast<QMouseEvent*>(event));
        break;
    case QEvent::KeyPress: {
        // Passed on to a parent, or sent again by a filter: the same event, once. The next key pressed
        // before a release (Z after Ctrl, a held key repeating) may be a new event at the same address.
        auto* key = static_cast<QKeyEvent*>(event);
        if (event != m_lastKey || key->key() != m_lastKeyCode || key->timestamp() != m_lastKeyTime)
            OnKeyPress(target, *key);
        m_lastKey = event;
        m_lastKeyCode = key->key();
        m_lastKeyTime = key->timestamp();
        break;
    }
    case QEvent::KeyRelease:
        // Forgetting the event makes the next press count as new, even if it has the same address,
        // key and timestamp.
        m_lastKey = nullptr;
        break;
    case QEvent::Wheel:
        // The tab has not changed yet at this point; the currentChanged handler adds the step if
        // the wheel does change it.
        if (qobject_cast<QTabBar*>(target) && InSection(target)) {
            m_tabInput = true;
            Arm();
        }
        break;
    case QEvent::FocusOut:
        // The item editor commits when the person moves the focus elsewhere, as Return does.
        if (QLineEdit* editor = ItemEditor(target)) {
            QWidget* focus = QApplication::focusWidget();
            // The focus must have gone to another widget of this application. An editor that is
            // already hidden, a focus that stays inside the editor and a popup such as a context
            // menu do not count as a commit.
            if (editor->isVisible() && focus && focus != editor && !editor->isAncestorOf(focus) &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                FinishEditor();
        }
        break;
    default:
        break;
    }
    // Returning false lets the event continue to its target: the recorder watches and does not
    // consume input.
    return false;
}

void Recorder::ArmTree()
{
    m_treeInput = true;
    // The selection is read before the tree reacts, so the handler can tell a new choice from a
    // click on the object already selected.
    m_selectedBefore = m_session.host.scene.selected;
    Arm();
}

void Recorder::OnMousePress(QWidget* target, const QMouseEvent& event)
{
    if (target == m_window.Tree()->viewport())
        return ArmTree();
    if (!InSection(target))
        return;
    if (QListWidget* list = ListOfViewport(target)) {
        QListWidgetItem* item = list->itemAt(event.pos());
        if (NameOf(list).isEmpty())
            return NotRecorded(QStringLiteral("a click in a list without a name of its own"));
        if (!item)
            return NotRecorded(QStringLiteral("a click in %1 away from its rows").arg(list->objectName()));
        // The step holds only the list and the row, so a right click or a Ctrl+click would replay
        // as a plain click.
        if (event.button() != Qt::LeftButton || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return NotRecorded(
                QStringLiteral("a click in %1 with another button or with keys held").arg(list->objectName()));
        Append(steps::ListClick(*list, list->row(item)));
        return;
    }
    if (auto* bar = qobject_cast<QTabBar*>(target)) {
        auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
        const int index = bar->tabAt(event.pos());
        // tabAt gives -1 beside the tabs. A disabled tab or the current one changes nothing, so no
        // step is needed.
        if (!tabs || event.button() != Qt::LeftButton || index < 0 || !bar->isTabEnabled(index) ||
            index == bar->currentIndex())
            return;
        if (NameOf(tabs).isEmpty())
            return NotRecorded(QStringLiteral("a tab of a tab widget without a name of its own"));
        // Choosing a tab hides the list with an open editor, which commits it.
        FinishEditor();
        Append(steps::Tab(NameOf(tabs), index));
    }
}

// A click is recorded on release because a button acts only then, and only if it is still down
// with the pointer inside. The filter runs before the button reacts, so isDown is still true, and
// steps caused by the click come after it.
void Recorder::OnMouseRelease(QWidget* target, const QMouseEvent& event)
{
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (!button || !InSection(button) || event.button() != Qt::LeftButton || !button->isEnabled() ||
        !button->isDown() || !button->rect().contains(event.pos()))
        return;
    // The tolerance's presets are recorded as the value chosen; a tab bar's scroll buttons move no tab.
    if (ToleranceOf(button) || qobject_cast<QTabBar*>(button->parentWidget()))
        return;
    const QString name = NameOf(button);
    if (name.isEmpty())
        return NotRecorded(QStringLiteral("a click on a button without a name of its own"));
    FinishEditor();
    Append(steps::Click(name));
}

void Recorder::OnDoubleClick(QWidget* target, const QMouseEvent& event)
{
    QListWidget* list = ListOfViewport(target);
    if (!list || !list->itemAt(event.pos()))
        return;
    // The window system delivers a click, then the double-click in place of the second press: one step.
    const int row = list->row(list->itemAt(event.pos()));
    // With a click on row 2 as the last step, a double-click on row 2 replaces it. If another step
    // came in between, the double-click is only noted as unrecorded.
    if (!m_steps.isEmpty() && m_steps.last().toObject() == steps::ListClick(*list, row)) {
        m_steps.replace(m_steps.size() - 1, steps::ListDoubleClick(*list, row));
        return;
    }
    NotRecorded(QStringLiteral("a double-click in %1 that did not follow a click on its row").arg(list->objectName()));
}

// The order of the tests matters: item editors and the inner fields of a tolerance box are line
// edits too, and the general case at the end would record each of their keys as typing.
void Recorder::OnKeyPress(QWidget* target, const QKeyEvent& event)
{
    if (IsModifierKey(event.key()))
        return;
    if (target == m_window.Tree())
        return ArmTree();
    if (!InSection(target))
        return;
    if (QLineEdit* editor = ItemEditor(target)) {
        // What is typed counts when the editor commits.
        if (editor == m_finishedEditor)
            return;
        if (IsCommitKey(event.key())) {
            m_finishedEditor = editor;
            // Return has not reached the editor yet, so it is still open and holds the complete
            // text.
            Append(steps::Edit(editor->text()));
        } else if (event.key() == Qt::Key_Escape) {
            m_finishedEditor = editor;
            Append(steps::EditCancel());
        }
        return;
    }
    if (QComboDoubleSpinBox* box = ToleranceOf(target)) {
        // Recorded as the value it gives; typed text confirmed with Return as typed.
        auto* spin = box->findChild<QDoubleSpinBox*>();
        if (spin && IsCommitKey(event.key())) {
            m_typedTolerance = box;
            // The text is taken before the box handles Return and may reformat it. If the value
            // does not change, no signal comes and Arm's timer drops the mark.
            m_typedText = spin->text();
            Arm();
        }
        return;
    }
    if (qobject_cast<QColorButton*>(target)) {
        // Its dialog's colour is recorded when accepted; its undo and redo keys as undo and redo.
        m_colorKey = HistoryKey(event);
        Arm();
        return;
    }
    if (qobject_cast<QComboBox*>(target))
        return; // recorded as the item chosen
    if (qobject_cast<QTabBar*>(target)) {
        m_tabInput = true;
        Arm();
        return;
    }
    const QString name = NameOf(target);
    if (name.isEmpty())
        return NotRecorded(QStringLiteral("a key on a widget without a name of its own"));
    // In a line edit, "a" becomes a type step that Append can merge, while Backspace or Ctrl+A
    // becomes a key step with the key's name.
    if (qobject_cast<QListWidget*>(target))
        Append(steps::ListKey(name, KeyText(event)));
    else if (qobject_cast<QLineEdit*>(target) && IsTyping(event))
        Append(steps::Type(name, event.text()));
    else
        Append(steps::Key(name, KeyText(event)));
}

void Recorder::OnGesture(const ViewGesture& gesture)
{
    // Without Ctrl and Shift the gesture replaces the pick; with either held it changes the
    // existing one.
    const bool replace =
        !gesture.modifiers.testFlag(Qt::ControlModifier) && !gesture.modifiers.testFlag(Qt::ShiftModifier);
    if (gesture.cells.empty()) {
        // Nothing under the pointer: a plain click or drag clears the pick, with keys held it changes nothing.
        if (replace)
            Append(steps::PickClear());
        return;
    }
    if (!gesture.drag) {
        const auto& cell = gesture.cells.front();
        Append(steps::ViewClick(cell.first, cell.second.topLeft(), gesture.modifiers));
        return;
    }
    // One drag per object it picked on: after the first, a plain drag's further objects are added to the pick.
    Qt::KeyboardModifiers modifiers = gesture.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    // A plain drag over objects 7 and 9 gives a drag on 7 without keys and one on 9 with Shift;
    // without Shift the second would replace the first. A drag with Ctrl or Shift held keeps its
    // keys for each object.
    for (const auto& cells : gesture.cells) {
        Append(steps::ViewDrag(cells.first, cells.second.topLeft(), cells.second.bottomRight(), modifiers));
        if (replace)
            modifiers = Qt::ShiftModifier;
    }
}

} // namespace standin
