/*
 * Brings the group buttons and the group shown by the host into line with the current row of the
 * current list. The two click handlers store their list's current text in m_currentGroupName and
 * then run ApplyCurrentGroup, as RefreshGroupList does after a refill. ApplyCurrentGroup works
 * from the row itself, not from the stored name.
 */
#include "groups/GroupNaming.h"
#include "host/CZendralInterface.h"
#include "section/CAutoHideMeshSection.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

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
    const bool customMode = m_ui.qtCustomHideGroupRadioButton && m_ui.qtCustomHideGroupRadioButton->isChecked();

    QListWidgetItem* const item = m_currentList ? m_currentList->currentItem() : nullptr;
    if (!item) {
        SetButtonEnabled(m_ui.qtAsignGroupPushButton, false);
        SetButtonEnabled(m_ui.qtRenamePushButton, false);
        SetButtonEnabled(m_ui.qtDeletePushButton, false);
        SetButtonEnabled(m_ui.qtNewPushButton, customMode);
        // The empty name shows no group.
        Edit()->ShowHideGroup(selected, WString(), true);
        // With a single object the first object gets no call of its own; from two objects on it is
        // given the empty name too.
        if (objects.size() >= 2)
            Edit()->ShowHideGroup(objects.front(), WString(), false);
        Edit()->RefreshDisplay(0);
        return;
    }

    SetButtonEnabled(m_ui.qtAsignGroupPushButton, true);
    const WString text = ToWString(item->text());
    if (customMode) {
        SetButtonEnabled(m_ui.qtRenamePushButton, true);
        SetButtonEnabled(m_ui.qtNewPushButton, true);
        SetButtonEnabled(m_ui.qtDeletePushButton, true);
    } else {
        const ObjectHandle avatar = Scene()->GetCurrentAvatar(0);
        WStringList avatarNames;
        // The avatar itself selected: nothing of its own counts for Delete.
        if (avatar != selected)
            Scene()->GetHideGroupNames(avatar, avatarNames);
        SetButtonEnabled(m_ui.qtRenamePushButton, false);
        SetButtonEnabled(m_ui.qtNewPushButton, false);
        // The whole text must match, marker included: a row Arm_Semi enables Delete only if the
        // avatar has Arm_Semi, not for Arm alone.
        const bool held = std::find(avatarNames.begin(), avatarNames.end(), text) != avatarNames.end();
        SetButtonEnabled(m_ui.qtDeletePushButton, held);
    }

    // The buttons are already set by now; on any other tab the host's display is left untouched
    // and not refreshed.
    if (m_currentTab != 0 && m_currentTab != 1)
        return;
    // On tab 1 a row Arm_Semi gives the selected object Arm and the first object Arm_Semi.
    const WString shownOnSelected = m_currentTab == 1 ? BaseName(text) : text;
    Edit()->ShowHideGroup(selected, shownOnSelected, true);
    if (!objects.empty())
        Edit()->ShowHideGroup(objects.front(), text, false);
    Edit()->RefreshDisplay(0);
}

void CAutoHideMeshSection::OnGeneralItemClicked(QListWidgetItem*)
{
    // The argument is ignored; with no current item the stored name stays as it was.
    QListWidgetItem* const current = m_ui.qtGeneralListWidget ? m_ui.qtGeneralListWidget->currentItem() : nullptr;
    if (current)
        m_currentGroupName = ToWString(current->text());
    ApplyCurrentGroup();
}

void CAutoHideMeshSection::OnSemiItemClicked(QListWidgetItem*)
{
    QListWidgetItem* const current = m_ui.qtSemiListWidget ? m_ui.qtSemiListWidget->currentItem() : nullptr;
    if (current)
        m_currentGroupName = ToWString(current->text());
    ApplyCurrentGroup();
}

} // namespace ZD
