// CAutoHideMeshSection: the current group shown in the viewport, the group buttons' states, and the clicks
// on list items.

#include "host/CZendralInterface.h"
#include "rules/PanelRules.h"
#include "section/CAutoHideMeshSection.h"

#include <QBrush>
#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

namespace ZD {

namespace {

void SetButtonEnabled(QPushButton* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

} // namespace

void CAutoHideMeshSection::ApplyCurrentGroup()
{
    ObjectHandleList objects;
    Scene()->GetObjectList(objects, true);
    const ObjectHandle selected = Selection()->GetSelectedObject();
    const GroupMode mode = CurrentGroupMode();
    const bool customMode = mode == GroupMode::Custom;

    QListWidgetItem* const item = m_currentList ? m_currentList->currentItem() : nullptr;
    const std::optional<WString> text = item ? std::optional<WString>(ToWString(item->text())) : std::nullopt;

    // Default mode asks for the avatar's names only for a current item, and not when the avatar is the
    // selected object.
    bool avatarIsSelected = false;
    auto avatarNames = m_nameBuffers.Borrow();
    if (text && !customMode) {
        const ObjectHandle avatar = Scene()->GetCurrentAvatar(0);
        avatarIsSelected = avatar == selected;
        if (!avatarIsSelected)
            Scene()->GetHideGroupNames(avatar, *avatarNames);
    }
    const GroupButtons buttons = EnabledButtons(mode, text ? &*text : nullptr, avatarIsSelected, *avatarNames);
    SetButtonEnabled(m_ui.qtAsignGroupPushButton, buttons.assign);
    SetButtonEnabled(m_ui.qtRenamePushButton, buttons.rename);
    SetButtonEnabled(m_ui.qtNewPushButton, buttons.newGroup);
    SetButtonEnabled(m_ui.qtDeletePushButton, buttons.remove);

    const std::optional<GroupDisplay> shown = GroupDisplayFor(text ? &*text : nullptr, m_currentTab, objects.size());
    if (!shown)
        return;
    Edit()->ShowHideGroup(selected, shown->onSelected, true);
    if (shown->toFirstObject)
        Edit()->ShowHideGroup(objects.front(), shown->onFirstObject, false);
    Edit()->RefreshDisplay(0);
}

// The click has just made the clicked item current; the signal's item is not used.
void CAutoHideMeshSection::OnGeneralItemClicked(QListWidgetItem*)
{
    TakeCurrentGroupFrom(m_ui.qtGeneralListWidget);
}

void CAutoHideMeshSection::OnSemiItemClicked(QListWidgetItem*)
{
    TakeCurrentGroupFrom(m_ui.qtSemiListWidget);
}

void CAutoHideMeshSection::TakeCurrentGroupFrom(const QListWidget* list)
{
    ++m_rowHandlerRuns;
    const QListWidgetItem* const current = list ? list->currentItem() : nullptr;
    if (current)
        m_currentGroupName = ToWString(current->text());
    ApplyCurrentGroup();
}

// A press on one row, a drag to another and a release make the second row current without a click: the row
// reached counts as clicked, once. The list handles the release first (a click is its own and runs the row
// handler itself).
bool CAutoHideMeshSection::OnListPointer(QListWidget* list, QMouseEvent* event)
{
    if (m_gesture.forwarding)
        return false;
    if (event->type() != QEvent::MouseButtonRelease) {
        m_gesture = PointerGesture{list, list->currentItem(), m_rowHandlerRuns, false};
        return false;
    }
    if (m_gesture.list != list)
        return false;
    const PointerGesture gesture = m_gesture;
    m_gesture.forwarding = true;
    QCoreApplication::sendEvent(list->viewport(), event);
    m_gesture = PointerGesture();
    QListWidgetItem* const current = list->currentItem();
    if (current && current != gesture.currentAtPress && m_rowHandlerRuns == gesture.handlerRunsAtPress)
        TakeCurrentGroupFrom(list);
    MatchSelectionToCurrentRow(list);
    return true;
}

void CAutoHideMeshSection::OnListSelectionChanged(QListWidget* list)
{
    bool& queued = m_selectionCheckQueued[list == m_ui.qtSemiListWidget ? 1 : 0];
    if (queued)
        return;
    queued = true;
    QMetaObject::invokeMethod(
        this,
        [this, list, &queued] {
            queued = false;
            // A gesture or a key on the list decides for itself when it ends.
            if (m_gesture.list == list || m_forwardingKey)
                return;
            const QList<QListWidgetItem*> selected = list->selectedItems();
            QListWidgetItem* const current = list->currentItem();
            QListWidgetItem* other = nullptr;
            for (QListWidgetItem* item : selected) {
                if (item != current)
                    other = item;
            }
            if (!other) {
                MatchSelectionToCurrentRow(list);
                return;
            }
            // Selected from outside the list's own input (assistive technology): the row becomes current and
            // counts as clicked.
            list->setCurrentItem(other);
            TakeCurrentGroupFrom(list);
        },
        Qt::QueuedConnection);
}

void CAutoHideMeshSection::MarkCurrentRow(QListWidget* list)
{
    const QListWidgetItem* const current = list->currentItem();
    const QVariant own = current ? current->data(Qt::ForegroundRole) : QVariant();
    const QPalette inherited = list->parentWidget() ? list->parentWidget()->palette() : list->palette();
    QPalette palette = list->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::HighlightedText,
                         own.canConvert<QBrush>() ? own.value<QBrush>()
                                                  : inherited.brush(group, QPalette::HighlightedText));
    }
    if (palette != list->palette())
        list->setPalette(palette);
}

// A list's selection is its current row, nothing else.
void CAutoHideMeshSection::MatchSelectionToCurrentRow(QListWidget* list)
{
    QListWidgetItem* const current = list->currentItem();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (current ? selected.size() == 1 && selected.front() == current : selected.isEmpty())
        return;
    if (current)
        list->setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
    else
        list->clearSelection();
}

} // namespace ZD
