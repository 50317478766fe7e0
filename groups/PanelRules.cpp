/*
 * Works out the list rows, button states and names to show from plain values, keeping nothing
 * between calls. VisitShownRows picks the row rule for the mode and hands each row to a callback
 * with its context; ShownRows runs the same walk and collects copies. AppendCustomGroupNames
 * filters the avatar's names into the custom names that the custom rows are made from.
 */
#include "groups/PanelRules.h"

#include "groups/GroupNaming.h"

#include <algorithm>
#include <new>

namespace ZD {

namespace {

// The default names that contain the category, as the tab shows them. The semi form of a name without the
// marker is put together in one buffer that every row reuses.
void DefaultRows(int tab, const WStringList& defaultNames, const WStringList& avatarNames, const WString& category,
                 ShownRowSink row, void* context)
{
    // Views into avatarNames, which outlives the set.
    const GroupNameSet avatarGroups = MakeNameSet(avatarNames);
    WString semi;
    for (const WString& entry : defaultNames) {
        // The search is case-sensitive and matches anywhere: Arm lets LeftArm through but not
        // Forearm. An empty category passes every name.
        if (entry.find(category) == WString::npos)
            continue;
        WStringView text = entry;
        if (tab == kGeneralTab) {
            text = BaseNameView(entry);
        } else if (tab == kSemiTab && !ContainsSemiMarker(entry)) {
            // The view is taken after the append, which may move the buffer; the next such row
            // overwrites it, so the callback must copy what it keeps.
            semi.assign(entry).append(kSemiMarker);
            text = semi;
        }
        // Green goes by the text shown, not the entry: on Semi, the entry Arm is green only if the
        // avatar has Arm_Semi.
        row(context, text, avatarGroups.count(text) != 0, false);
    }
}

void CustomRows(int tab, const WStringList& customNames, ShownRowSink row, void* context)
{
    if (tab != kGeneralTab && tab != kSemiTab)
        return;
    const bool wantSemi = tab == kSemiTab;
    for (const WString& name : customNames) {
        if (ContainsSemiMarker(name) == wantSemi)
            row(context, name, true, true);
    }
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
        // Compared by base name, so Arm_Semi is left out too when Arm is a default name.
        if (IsDefaultGroup(name, defaults))
            continue;
        try {
            names.push_back(std::move(name));
        } catch (const std::bad_alloc&) {
            // Names appended so far stay in the list, and the caller is not told that it is cut
            // short.
            return;
        }
    }
}

void VisitShownRows(GroupMode mode, int tab, const WStringList& defaultNames, const WStringList& customNames,
                    const WStringList& avatarNames, const WString& category, ShownRowSink row, void* context)
{
    switch (mode) {
    case GroupMode::Default:
        DefaultRows(tab, defaultNames, avatarNames, category, row, context);
        break;
    case GroupMode::Custom:
        CustomRows(tab, customNames, row, context);
        break;
    case GroupMode::None:
        break;
    }
}

ListRows ShownRows(GroupMode mode, int tab, const WStringList& defaultNames, const WStringList& customNames,
                   const WStringList& avatarNames, const WString& category)
{
    ListRows rows;
    ForEachShownRow(mode, tab, defaultNames, customNames, avatarNames, category,
                    [&rows](WStringView text, bool green, bool editable) {
                        rows.push_back(ListRow{WString(text), green, editable});
                    });
    return rows;
}

GroupButtons EnabledButtons(GroupMode mode, const WString* currentText, bool avatarIsSelected,
                            const WStringList& avatarNames)
{
    GroupButtons buttons;
    const bool custom = mode == GroupMode::Custom;
    if (!currentText) {
        // With no row there is nothing to assign, rename or delete; a new group needs only custom
        // mode.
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
    // Tested before the tab, so a missing row gives empty names on any tab; one object leaves
    // toFirstObject false, two make it true.
    if (!currentText)
        return ShownGroup{WString(), WString(), objectCount >= 2};
    if (tab == kGeneralTab)
        return ShownGroup{*currentText, *currentText, objectCount >= 1};
    if (tab == kSemiTab)
        return ShownGroup{BaseName(*currentText), *currentText, objectCount >= 1};
    return std::nullopt;
}

} // namespace ZD
