// CAutoHideMeshSection: entering and leaving the hide-mesh edit mode, the Auto Hide Mesh button that shows
// it, and when the section is available.

#include "host/CZendralInterface.h"
#include "rules/PanelRules.h"
#include "section/CAutoHideMeshSection.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace ZD {

bool CAutoHideMeshSection::IsSectionAvailable()
{
    const ObjectHandle selected = Selection()->GetSelectedObject();
    const EDialogMode mode = Scene()->GetDialogMode();
    return ZD::IsSectionAvailable(mode, selected);
}

// Entering and leaving run when the host announces the mode. The click has toggled the button: it shows the
// announced mode again until the host announces another.
void CAutoHideMeshSection::OnAutoHideMeshClicked()
{
    const EDialogMode mode = Scene()->GetDialogMode();
    Edit()->SetDialogMode(mode == DM_HideMeshEdit ? DM_None : DM_HideMeshEdit);
    ShowEditModeOnButton();
}

void CAutoHideMeshSection::ShowEditModeOnButton()
{
    QPushButton* const button = m_ui.qtAutoHideMeshPushButton;
    if (!button)
        return;
    const QSignalBlocker quiet(button);
    button->setChecked(m_editModeAnnounced);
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
    } else if (LeavesEditMode(mode, selected)) {
        Edit()->ShowHideGroup(selected, WString(), true);
        m_avatar = 0;
        if (m_ui.qtAutoHideMeshWidget)
            m_ui.qtAutoHideMeshWidget->hide();
        HideMesh()->EndHideMeshEdit(selected);
    }

    setEnabled(IsSectionAvailable());

    m_editModeAnnounced = mode == DM_HideMeshEdit;
    ShowEditModeOnButton();
    UpdatePlaceholders();
}

// A new selection ends the edit mode; the tear-down runs when the host announces mode 0.
void CAutoHideMeshSection::OnObjectSelectionChanged()
{
    if (Scene()->GetDialogMode() != DM_HideMeshEdit)
        return;
    Edit()->SetDialogMode(DM_None);
    setVisible(IsSectionAvailable());
}

} // namespace ZD
