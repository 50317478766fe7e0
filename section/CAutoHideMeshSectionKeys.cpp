// CAutoHideMeshSection: what a person's keys and double-clicks do on the focused widget of the panel.

#include "section/CAutoHideMeshSection.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace ZD {

namespace {

bool IsPlainKey(const QKeyEvent* event, int key)
{
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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

bool IsAssignKey(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool IsListCommandKey(const QKeyEvent* event)
{
    return IsPlainKey(event, Qt::Key_Delete) || IsPlainKey(event, Qt::Key_Insert) || IsPlainKey(event, Qt::Key_F2) ||
           IsAssignKey(event);
}

// A key that a person sends to a button: it acts exactly as the button's click, and only when the
// button can be clicked.
void PressButton(QPushButton* button)
{
    if (button && button->isEnabled() && button->isVisible())
        button->click();
}

} // namespace

bool CAutoHideMeshSection::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    if (watched == this) {
        if (key)
            return m_filter.TakeShortcut(static_cast<QKeyEvent*>(event));
        return QWidget::eventFilter(watched, event);
    }
    for (QListWidget* const list : {m_ui.qtGeneralListWidget, m_ui.qtSemiListWidget}) {
        if (!list)
            continue;
        if ((watched == list && type == QEvent::KeyPress && list->hasFocus()) ||
            (watched == list->viewport() && type == QEvent::MouseButtonPress))
            m_hint.Hide();
        if (watched == list && key)
            return OnListKey(list, static_cast<QKeyEvent*>(event));
        if (watched == list->viewport() && type == QEvent::ToolTip)
            return ShowCutOffName(list, static_cast<QHelpEvent*>(event));
        // Drawn before the list paints its (no) rows.
        if (watched == list->viewport() && type == QEvent::Paint)
            PaintPlaceholder(list);
        if (watched == list->viewport() && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                                            type == QEvent::MouseButtonRelease))
            return OnListPointer(list, static_cast<QMouseEvent*>(event));
    }
    if (watched == m_filter.LineEdit() && key)
        return m_filter.TakeKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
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
        else if (IsAssignKey(event))
            PressButton(m_ui.qtAsignGroupPushButton);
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
