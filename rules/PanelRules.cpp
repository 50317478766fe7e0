/*
 * Answers the panel's questions from values passed in, and keeps no state outside DefaultRows.
 * That class does its work once, in the constructor: it lays the names end to end in one buffer,
 * then builds a hash table over the row texts. Lookups go from a text to its slot and from there
 * along a chain of rows that share the text. The remaining functions turn a group mode, tab,
 * dialog mode or selection into button states, display names and yes-or-no answers.
 */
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

// The text of a default name: its base name on General, its semi form on Semi, itself on any other tab.
DefaultRows::DefaultRows(const WStringList& defaultNames, int tab)
{
    // Rows and their places in the buffer are counted in 32 bits; names beyond that are not rows.
    constexpr std::size_t kLimit = 0xFFFFFFFEu;
    m_rows.reserve(std::min(defaultNames.size(), kLimit));
    std::size_t units = 0;
    for (const WString& name : defaultNames)
        units += name.size() + kSemiMarker.size();
    m_buffer.reserve(std::min(units, kLimit));
    // Stopping early drops only names at the end, so a row's number is also the index of its name
    // in defaultNames.
    for (std::size_t index = 0; index < defaultNames.size() && index < kLimit; ++index) {
        const WString& name = defaultNames[index];
        if (m_buffer.size() + name.size() + kSemiMarker.size() > kLimit)
            break;
        Row row;
        row.offset = static_cast<std::uint32_t>(m_buffer.size());
        row.nameLength = static_cast<std::uint32_t>(name.size());
        m_buffer.append(name);
        if (tab == kGeneralTab) {
            // Only a length is stored: the text shares the name's offset, so the base name has to
            // be the front part of the name.
            row.textLength = static_cast<std::uint32_t>(BaseNameView(name).size());
        } else if (tab == kSemiTab && !ContainsSemiMarker(name)) {
            // The marker directly follows the name, so one offset serves both: Text reads through
            // the marker, Name stops before it.
            m_buffer.append(kSemiMarker);
            row.textLength = row.nameLength + static_cast<std::uint32_t>(kSemiMarker.size());
        } else {
            row.textLength = row.nameLength;
        }
        m_rows.push_back(row);
    }
    // A power of two lets m_mask replace a modulo, and at least half the slots stay free, which
    // ends every probe. Up to 8 rows give 16 slots; 9 rows need 18 and get 32.
    std::size_t size = 16;
    while (size < 2 * m_rows.size())
        size *= 2;
    m_slots.resize(size);
    m_mask = size - 1;
    // From the last row up, each row going in front of its text's chain: the chains run in row order.
    for (std::size_t index = m_rows.size(); index-- > 0;) {
        const WStringView text = Text(index);
        const std::uint64_t hash = NameHash(text);
        // SlotOf returns a const reference; its distance from the start of the table gives the
        // writable slot.
        Slot& slot = m_slots[static_cast<std::size_t>(&SlotOf(text, hash) - m_slots.data())];
        if (slot.row == 0)
            slot.hash = static_cast<std::uint32_t>(hash >> 32);
        // The old head must be saved before it is replaced. If rows 2 and 5 share a text, row 5
        // sets the slot to 6; row 2 then takes next = 6 and sets the slot to 3, so a walk visits
        // 2, then 5.
        m_rows[index].next = slot.row;
        slot.row = static_cast<std::uint32_t>(index + 1);
    }
}

// The view points into m_buffer and must not outlive it; the row is not range-checked.
WStringView DefaultRows::Text(std::size_t row) const
{
    return WStringView(m_buffer.data() + m_rows[row].offset, m_rows[row].textLength);
}

WStringView DefaultRows::Name(std::size_t row) const
{
    return WStringView(m_buffer.data() + m_rows[row].offset, m_rows[row].nameLength);
}

// Probes linearly from the hash's low bits until it meets the text or a free slot. The table must
// not be empty, so callers first return when there are no rows. Equal upper halves can still
// belong to different texts, hence the full comparison.
const DefaultRows::Slot& DefaultRows::SlotOf(WStringView text, std::uint64_t hash) const
{
    const auto upper = static_cast<std::uint32_t>(hash >> 32);
    std::size_t slot = hash & m_mask;
    while (m_slots[slot].row != 0 && !(m_slots[slot].hash == upper && Text(m_slots[slot].row - 1) == text))
        slot = (slot + 1) & m_mask;
    return m_slots[slot];
}

void DefaultRows::MarkHeld(const WStringList& avatarNames, std::vector<bool>& held) const
{
    // Comes before the early return so that entries from an earlier call never remain.
    held.assign(m_rows.size(), false);
    if (m_rows.empty())
        return;
    for (const WString& name : avatarNames) {
        for (std::uint32_t row = SlotOf(name).row; row != 0; row = m_rows[row - 1].next)
            held[row - 1] = true;
    }
}

std::vector<std::uint32_t> DefaultRows::RowsOfCategory(WStringView category) const
{
    std::vector<std::uint32_t> rows;
    rows.reserve(m_rows.size());
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        // The search covers the whole name, so a category can match in a part that the row's text
        // leaves out.
        if (category.empty() || Name(row).find(category) != WStringView::npos)
            rows.push_back(static_cast<std::uint32_t>(row));
    }
    return rows;
}

std::vector<std::uint32_t> DefaultRows::RowsWithText(WStringView text) const
{
    std::vector<std::uint32_t> rows;
    if (m_rows.empty())
        return rows;
    for (std::uint32_t row = SlotOf(text).row; row != 0; row = m_rows[row - 1].next)
        rows.push_back(row - 1);
    return rows;
}

void AppendCustomGroupNames(WStringList&& avatarNames, const WStringList& defaultNames, WStringList& names)
{
    // Built outside the try block: running out of memory here is not caught by this function.
    const GroupNameSet defaults(defaultNames);
    for (WString& name : avatarNames) {
        if (IsDefaultGroup(name, defaults))
            continue;
        try {
            names.push_back(std::move(name));
        } catch (const std::bad_alloc&) {
            // Names appended so far stay in the list, and the caller gets no sign that it is
            // incomplete.
            return;
        }
    }
}

GroupButtons EnabledButtons(GroupMode mode, const WString* currentText, bool avatarIsSelected,
                            const WStringList& avatarNames)
{
    GroupButtons buttons;
    const bool custom = mode == GroupMode::Custom;
    // Without a current item there is nothing to assign, rename or delete; only a new group
    // remains possible, and only in Custom.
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
    // Tested before the tab, so a missing item yields a value with empty names even on a tab that
    // otherwise yields none.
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
    // Tested first because the edit mode counts as available even with no object selected (handle
    // 0).
    if (mode == DM_HideMeshEdit)
        return true;
    if (IsNoSectionMode(mode))
        return false;
    return selected != 0;
}

bool LeavesEditMode(EDialogMode mode, ObjectHandle selected)
{
    // Differs from IsSectionAvailable only in the edit mode itself, where the answer here is
    // false.
    return mode != DM_HideMeshEdit && !IsNoSectionMode(mode) && selected != 0;
}

} // namespace ZD
