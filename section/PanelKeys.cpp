#include "section/CAutoHideMeshSection.h"

#include "host/CZendralInterface.h"
#include "host/sdk/CEventSender.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace ZD {

namespace {

bool IsPlainKey(const QKeyEvent* event, int key)
{
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsFilterShortcut(const QKeyEvent* event)
{
    return event->key() == Qt::Key_F && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Keys that move the current row of a list, as a click on the row would.
bool IsNavigationKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool IsListCommandKey(const QKeyEvent* event)
{
    return IsPlainKey(event, Qt::Key_Delete) || IsPlainKey(event, Qt::Key_Insert) || IsPlainKey(event, Qt::Key_F2);
}

// A key that a person sends to a button: it acts exactly as the button's click, and only when the
// button can be clicked.
void PressButton(QPushButton* button)
{
    if (button && button->isEnabled() && button->isVisible())
        button->click();
}

} // namespace

// The section's own keys are taken by the widget that has the focus, before the host's shortcuts see
// them: Qt's own editors take their keys the same way. Nothing here is an application-wide shortcut, so
// the host keeps its keys whenever the focus is elsewhere.
void CAutoHideMeshSection::SetUpPanelInput()
{
    m_filterEdit = findChild<QLineEdit*>(QStringLiteral("qtFilterLineEdit"));
    m_filterCountLabel = findChild<QLabel*>(QStringLiteral("qtFilterCountLabel"));

    // Ctrl+F reaches the section from whichever of its widgets has the focus.
    installEventFilter(this);
    for (QListWidget* const list : {m_ui.qtGeneralListWidget, m_ui.qtSemiListWidget}) {
        if (!list)
            continue;
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem* item) { OnListItemDoubleClicked(list, item); });
    }
    if (m_filterEdit) {
        m_filterEdit->installEventFilter(this);
        connect(m_filterEdit, &QLineEdit::textChanged, this, [this] { OnFilterTextChanged(); });
    }
    if (m_ui.qtTabWidget)
        connect(m_ui.qtTabWidget, &QTabWidget::currentChanged, this, [this] { UpdateFilterCount(); });
    UpdateFilterCount();

    // The edit-mode button shows the mode as the host announces it; its click stays a request.
    if (QPushButton* const button = m_ui.qtAutoHideMeshPushButton) {
        button->setCheckable(true);
        ShowEditModeOnButton();
        connect(button, &QAbstractButton::clicked, this, [this] { ShowEditModeOnButton(); });
    }
    connect(m_host->GetEventSender(), &CEventSender::DialogModeChanged, this, [this](EDialogMode mode) {
        m_editModeAnnounced = mode == DM_HideMeshEdit;
        ShowEditModeOnButton();
    });
}

void CAutoHideMeshSection::ShowEditModeOnButton()
{
    QPushButton* const button = m_ui.qtAutoHideMeshPushButton;
    if (!button)
        return;
    const QSignalBlocker quiet(button);
    button->setChecked(m_editModeAnnounced);
}

bool CAutoHideMeshSection::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    if (watched == this) {
        if (key)
            return OnPanelShortcut(static_cast<QKeyEvent*>(event));
        return QWidget::eventFilter(watched, event);
    }
    for (QListWidget* const list : {m_ui.qtGeneralListWidget, m_ui.qtSemiListWidget}) {
        if (!list)
            continue;
        if (watched == list && key)
            return OnListKey(list, static_cast<QKeyEvent*>(event));
        if (watched == list->viewport() && type == QEvent::ToolTip)
            return ShowCutOffName(list, static_cast<QHelpEvent*>(event));
    }
    if (watched == m_filterEdit && m_filterEdit && key)
        return OnFilterKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// Ctrl+F from anywhere in the panel. Taken when the shortcut override passes by, because the key press
// itself goes to the focused widget, which may use it (a list searches for typed letters).
bool CAutoHideMeshSection::OnPanelShortcut(QKeyEvent* event)
{
    if (!m_filterEdit || !IsFilterShortcut(event) || !m_filterEdit->isVisible() || !m_filterEdit->isEnabled())
        return false;
    event->accept();
    if (event->type() == QEvent::ShortcutOverride || !m_filterEdit->hasFocus()) {
        m_filterEdit->setFocus(Qt::ShortcutFocusReason);
        m_filterEdit->selectAll();
    }
    return true;
}

bool CAutoHideMeshSection::OnFilterKey(QKeyEvent* event)
{
    if (!IsPlainKey(event, Qt::Key_Escape) || m_filterEdit->text().isEmpty())
        return false;
    event->accept();
    if (event->type() == QEvent::KeyPress)
        m_filterEdit->clear();
    return true;
}

bool CAutoHideMeshSection::OnListKey(QListWidget* list, QKeyEvent* event)
{
    // Keys that an open item editor leaves pass the list on their way up: they stay the editor's.
    if (!list->hasFocus())
        return false;
    if (IsListCommandKey(event)) {
        event->accept();
        if (event->type() != QEvent::KeyPress)
            return true;
        if (event->key() == Qt::Key_Delete)
            PressButton(m_ui.qtDeletePushButton);
        else if (event->key() == Qt::Key_Insert)
            PressButton(m_ui.qtNewPushButton);
        else if (list == m_currentList)
            OnRenameGroupClicked();
        return true;
    }
    if (event->type() != QEvent::KeyPress || m_forwardingKey)
        return false;

    // The list moves its current row itself; a row reached by a key press then counts as clicked.
    QListWidgetItem* const before = list->currentItem();
    m_forwardingKey = true;
    QCoreApplication::sendEvent(list, event);
    m_forwardingKey = false;
    // Delivered (and passed on to the parents when the list left it) once.
    event->accept();
    QListWidgetItem* const after = list->currentItem();
    if (after && (after != before || IsNavigationKey(event)))
        TakeCurrentGroupFrom(list);
    return true;
}

// A double-click on an editable row opens its editor, as Rename does on the current row (the click
// before it has made the row current).
void CAutoHideMeshSection::OnListItemDoubleClicked(QListWidget* list, QListWidgetItem* item)
{
    if (list != m_currentList || !item || item != list->currentItem())
        return;
    OnRenameGroupClicked();
}

} // namespace ZD
