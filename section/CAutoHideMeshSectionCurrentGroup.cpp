// CAutoHideMeshSection: the current group shown in the viewport, the group buttons' states, and the clicks
// on list items.

#include "host/CZendralInterface.h"
#include "rules/PanelRules.h"
#include "section/CAutoHideMeshSection.h"

#include <QListWidget>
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
    WStringList avatarNames;
    if (text && !customMode) {
        const ObjectHandle avatar = Scene()->GetCurrentAvatar(0);
        avatarIsSelected = avatar == selected;
        if (!avatarIsSelected)
            Scene()->GetHideGroupNames(avatar, avatarNames);
    }
    const GroupButtons buttons = EnabledButtons(mode, text ? &*text : nullptr, avatarIsSelected, avatarNames);
    SetButtonEnabled(m_ui.qtAsignGroupPushButton, buttons.assign);
    SetButtonEnabled(m_ui.qtRenamePushButton, buttons.rename);
    SetButtonEnabled(m_ui.qtNewPushButton, buttons.newGroup);
    SetButtonEnabled(m_ui.qtDeletePushButton, buttons.remove);

    const std::optional<GroupDisplay> shown =
        GroupDisplayFor(text ? &*text : nullptr, m_currentTab, objects.size());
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
    const QListWidgetItem* const current = list ? list->currentItem() : nullptr;
    if (current)
        m_currentGroupName = ToWString(current->text());
    ApplyCurrentGroup();
}

} // namespace ZD
