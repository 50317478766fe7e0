#include "groups/GroupNaming.h"
#include "host/CZendralInterface.h"
#include "section/CAutoHideMeshSection.h"
#include "section/SignalBlockGuard.h"

#include <QListWidget>

#include <algorithm>

namespace ZD {

namespace {

constexpr int kSemiTab = 1;

QListWidgetItem* CurrentItem(const QListWidget* list)
{
    return list ? list->currentItem() : nullptr;
}

} // namespace

// Opens the in-place editor on the list's current item. Only editable items have one; asking the
// view for an editor on any other item fails loudly.
void CAutoHideMeshSection::OpenEditor(QListWidget* list)
{
    QListWidgetItem* const item = CurrentItem(list);
    if (item && (item->flags() & Qt::ItemIsEditable)) {
        ShowRowToEdit(list, item);
        list->editItem(item);
    }
}

void CAutoHideMeshSection::OnNewGroupClicked()
{
    SignalBlockGuard guard(m_currentList);

    WStringList names;
    Scene()->GetHideGroupNames(Scene()->GetCurrentAvatar(0), names);
    // Base names only: a group and its semi form share one name.
    for (WString& name : names)
        name = BaseName(name);

    WString newName = Scene()->GetUniqueName(names, kNewGroupBaseName);
    if (m_currentTab == kSemiTab)
        newName += kSemiMarker;
    HideMesh()->SetHideGroup(newName, false, false);
    m_currentGroupName = newName;

    RefreshGroupList();

    if (m_currentList) {
        const QString text = ToQString(newName);
        for (int row = 0; row < m_currentList->count(); ++row) {
            if (m_currentList->item(row)->text() == text) {
                m_currentList->setCurrentRow(row);
                break;
            }
        }
    }
    OpenEditor(m_currentList);
}

void CAutoHideMeshSection::OnRenameGroupClicked()
{
    QListWidgetItem* const item = CurrentItem(m_currentList);
    if (!item || !(item->flags() & Qt::ItemIsEditable))
        return;
    // The edit renames this item's group. Keyboard navigation moves the current row without a click, so
    // the last clicked group may be another one.
    m_currentGroupName = ToWString(item->text());
    OpenEditor(m_currentList);
}

void CAutoHideMeshSection::OnGroupItemEdited()
{
    QListWidgetItem* const item = CurrentItem(m_currentList);
    if (!item)
        return;

    const std::optional<WString> newName = NameFromEditedText(ToWString(item->text()), m_currentTab == kSemiTab);
    if (!newName) {
        // Nothing usable was typed: the item keeps its group's name and the host hears nothing.
        item->setText(ToQString(m_currentGroupName));
        return;
    }
    const ObjectHandle avatar = Scene()->GetCurrentAvatar(0);
    // Two groups cannot share a name: a rename onto another existing group would merge the two.
    WStringList existing;
    Scene()->GetHideGroupNames(avatar, existing);
    if (*newName != m_currentGroupName && std::find(existing.begin(), existing.end(), *newName) != existing.end()) {
        item->setText(ToQString(m_currentGroupName));
        return;
    }
    item->setText(ToQString(*newName));

    Edit()->ShowHideGroup(avatar, m_currentGroupName, false);
    HideMesh()->RemoveHideGroup(avatar, m_currentGroupName, false, false);
    HideMesh()->SetHideGroup(*newName, false, true);
    m_currentGroupName = *newName;
}

void CAutoHideMeshSection::OnDeleteGroupClicked()
{
    QListWidgetItem* const item = CurrentItem(m_currentList);
    if (!item)
        return;
    const WString name = ToWString(item->text());
    HideMesh()->RemoveHideGroup(Scene()->GetCurrentAvatar(0), name, true, true);
    RefreshGroupList();
}

void CAutoHideMeshSection::OnAssignGroupClicked()
{
    QListWidgetItem* const item = CurrentItem(m_currentList);
    if (!item)
        return;
    HideMesh()->SetHideGroup(ToWString(item->text()), true, true);
    RefreshGroupList();
}

void CAutoHideMeshSection::OnDisplayClicked()
{
    const ObjectHandle avatar = Scene()->GetCurrentAvatar(0);
    HideMesh()->PrepareHideMeshDisplay(avatar, false);
    HideMesh()->ApplyHideMeshDisplay(avatar, true);
}

} // namespace ZD
