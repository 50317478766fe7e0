#include "groups/PanelRules.h"

#include "groups/GroupNaming.h"

#include <algorithm>
#include <new>

namespace ZD {

namespace {

// The item text of a default name on a tab.
WString DefaultItemText(const WString& entry, int tab)
{
    if (tab == kGeneralTab)
        return WString(BaseNameView(entry));
    if (tab == kSemiTab)
        return SemiForm(entry);
    return entry;
}

ListRows DefaultRows(int tab, const WStringList& defaultNames, const WStringList& avatarNames, const WString& category)
{
    // Views into avatarNames, which outlives the set.
    const GroupNameSet avatarGroups = MakeNameSet(avatarNames);
    ListRows rows;
    for (const WString& entry : defaultNames) {
        if (entry.find(category) == WString::npos)
            continue;
        ListRow row;
        row.text = DefaultItemText(entry, tab);
        row.green = avatarGroups.count(row.text) != 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

ListRows CustomRows(int tab, const WStringList& customNames)
{
    ListRows rows;
    if (tab != kGeneralTab && tab != kSemiTab)
        return rows;
    const bool wantSemi = tab == kSemiTab;
    for (const WString& name : customNames) {
        if (ContainsSemiMarker(name) == wantSemi)
            rows.push_back(ListRow{name, true, true});
    }
    return rows;
}

} // namespace

GroupMode ListModeOf(bool defaultChecked, bool customChecked)
{
    if (defaultChecked)
        return GroupMode::Default;
    return customChecked ? GroupMode::Custom : GroupMode::None;
}

bool CategoryAndToolsEnabled(GroupMode listMode)
{
    return listMode == GroupMode::Default;
}

void AppendCustomGroupNames(WStringList avatarNames, const WStringList& defaultNames, WStringList& names)
{
    const GroupNameSet defaults = MakeNameSet(defaultNames);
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

ListRows ShownRows(GroupMode mode, int tab, const WStringList& defaultNames, const WStringList& customNames,
                   const WStringList& avatarNames, const WString& category)
{
    switch (mode) {
    case GroupMode::Default:
        return DefaultRows(tab, defaultNames, avatarNames, category);
    case GroupMode::Custom:
        return CustomRows(tab, customNames);
    case GroupMode::None:
        break;
    }
    return ListRows();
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

std::optional<ShownGroup> GroupShown(const WString* currentText, int tab, std::size_t objectCount)
{
    if (!currentText)
        return ShownGroup{WString(), WString(), objectCount >= 2};
    if (tab == kGeneralTab)
        return ShownGroup{*currentText, *currentText, objectCount >= 1};
    if (tab == kSemiTab)
        return ShownGroup{BaseName(*currentText), *currentText, objectCount >= 1};
    return std::nullopt;
}

} // namespace ZD
