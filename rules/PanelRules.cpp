#include "rules/PanelRules.h"

#include <algorithm>
#include <new>

namespace ZD {

GroupMode GroupModeOf(bool defaultChecked, bool customChecked)
{
    if (defaultChecked)
        return GroupMode::Default;
    return customChecked ? GroupMode::Custom : GroupMode::None;
}

bool CategoryAndToolsEnabled(GroupMode mode)
{
    return mode == GroupMode::Default;
}

void AppendCustomGroupNames(WStringList avatarNames, const WStringList& defaultNames, WStringList& names)
{
    const GroupNameSet defaults(defaultNames);
    for (WString& name : avatarNames) {
        if (IsDefaultGroup(name, defaults))
            continue;
        try {
            names.push_back(std::move(name));
        } catch (const std::bad_alloc&) {
            return;
        }
    }
}

GroupButtons EnabledButtons(GroupMode mode, const WString* currentText, bool avatarIsSelected,
                            const WStringList& avatarNames)
{
    GroupButtons buttons;
    const bool custom = mode == GroupMode::Custom;
    if (!currentText) {
        buttons.newGroup = custom;
        return buttons;
    }
    buttons.assign = true;
    if (custom) {
        buttons.rename = buttons.newGroup = buttons.remove = true;
        return buttons;
    }
    // The avatar itself selected: nothing of its own counts for Delete.
    buttons.remove =
        !avatarIsSelected && std::find(avatarNames.begin(), avatarNames.end(), *currentText) != avatarNames.end();
    return buttons;
}

std::optional<GroupDisplay> GroupDisplayFor(const WString* currentText, int tab, std::size_t objectCount)
{
    if (!currentText)
        return GroupDisplay{WString(), WString(), objectCount >= 2};
    if (tab == kGeneralTab)
        return GroupDisplay{*currentText, *currentText, objectCount >= 1};
    if (tab == kSemiTab)
        return GroupDisplay{BaseName(*currentText), *currentText, objectCount >= 1};
    return std::nullopt;
}

bool IsNoSectionMode(EDialogMode mode)
{
    return mode == DM_NoSection53 || mode == DM_NoSection54;
}

bool IsSectionAvailable(EDialogMode mode, ObjectHandle selected)
{
    if (mode == DM_HideMeshEdit)
        return true;
    if (IsNoSectionMode(mode))
        return false;
    return selected != 0;
}

bool LeavesEditMode(EDialogMode mode, ObjectHandle selected)
{
    return mode != DM_HideMeshEdit && !IsNoSectionMode(mode) && selected != 0;
}

} // namespace ZD
