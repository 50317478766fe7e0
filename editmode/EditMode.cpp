// CAutoHideMeshSection: entering and leaving the hide-mesh edit mode, and when the section is available.

#include "host/CZendralInterface.h"
#include "section/CAutoHideMeshSection.h"

#include <QCheckBox>
#include <QTabWidget>

namespace ZD {

namespace {

bool IsNoSectionMode(EDialogMode mode)
{
    return mode == DM_NoSection53 || mode == DM_NoSection54;
}

} // namespace

bool CAutoHideMeshSection::IsSectionAvailable()
{
    const ObjectHandle selected = Selection()->GetSelectedObject();
    const EDialogMode mode = Scene()->GetDialogMode();
    if (mode == DM_HideMeshEdit)
        return true;
    if (IsNoSectionMode(mode))
        return false;
    return selected != 0;
}

// Entering and leaving run when the host announces the mode.
void CAutoHideMeshSection::OnAutoHideMeshClicked()
{
    const EDialogMode mode = Scene()->GetDialogMode();
    Edit()->SetDialogMode(mode == DM_HideMeshEdit ? DM_None : DM_HideMeshEdit);
}

void CAutoHideMeshSection::OnDialogModeChanged(EDialogMode mode)
{
    const ObjectHandle selected = Selection()->GetSelectedObject();

    if (mode == DM_HideMeshEdit) {
        m_avatar = Scene()->GetCurrentAvatar(0);
        if (m_ui.qtTabWidget)
            SetCurrentTabFrom(m_ui.qtTabWidget->currentIndex());
        RefreshGroupList();
        FillCategoryCombo();
        ApplyCurrentGroup();
        setVisible(IsSectionAvailable());
        // The enabled state is still the one from before this mode change.
        if (isEnabled()) {
            FillCategoryCombo();
            const bool backfaceVisible = Edit()->IsBackfaceVisible();
            if (m_ui.qtCullBackfaceCheckBox)
                m_ui.qtCullBackfaceCheckBox->setChecked(!backfaceVisible);
        }
        HideMesh()->BeginHideMeshEdit();
        if (m_ui.qtAutoHideMeshWidget)
            m_ui.qtAutoHideMeshWidget->show();
    } else if (!IsNoSectionMode(mode) && selected != 0) {
        Edit()->ShowHideGroup(selected, WString(), true);
        m_avatar = 0;
        if (m_ui.qtAutoHideMeshWidget)
            m_ui.qtAutoHideMeshWidget->hide();
        HideMesh()->EndHideMeshEdit(selected);
    }

    setEnabled(IsSectionAvailable());
}

// A new selection ends the edit mode; the tear-down runs when the host announces mode 0.
void CAutoHideMeshSection::OnObjectSelectionChanged()
{
    if (Scene()->GetDialogMode() != DM_HideMeshEdit)
        return;
    Edit()->SetDialogMode(DM_None);
    setVisible(IsSectionAvailable());
}

void CAutoHideMeshSection::OnFileLoaded(EFileType)
{
    setVisible(IsSectionAvailable());
    const ObjectHandle selected = Selection()->GetSelectedObject();
    if (selected != 0) {
        // The loaded file's names replace the old ones, also with a host that appends to the vector.
        m_defaultGroupNames.clear();
        Scene()->GetHideGroupNames(selected, m_defaultGroupNames);
    }
}

} // namespace ZD
