#pragma once

#include "host/ZDTypes.h"
#include "rules/GroupNaming.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ZD {

// What the panel shows and allows, decided from names and choices alone: no widgets, no host. The section
// gathers the inputs (asking the host where it must) and puts the answers into its widgets.

// The pages of qtTabWidget. Any other index is neither tab: it shows no group and makes no list current.
constexpr int kGeneralTab = 0;
constexpr int kSemiTab = 1;

// Which of the two radio buttons rules the panel; None when neither is checked.
enum class GroupMode { None, Default, Custom };

// The default radio button first, then the custom one. The lists are left as they are in None; the group
// buttons follow the default rules in every mode but Custom.
GroupMode GroupModeOf(bool defaultChecked, bool customChecked);
// The category filter and the selection tools serve default mode only.
bool CategoryAndToolsEnabled(GroupMode mode);

// The custom groups among the avatar's: every name whose base name is none of the default names, whole and
// in the avatar's order, moved from avatarNames and appended to names. An append that finds no memory ends the
// walk.
void AppendCustomGroupNames(WStringList&& avatarNames, const WStringList& defaultNames, WStringList& names);

// The rows that the default names give on one tab, in their order: each row's text and the name it comes from,
// kept in one buffer with a table of the texts. Made once per file, so that a refill reads only the avatar's
// names to find the rows it holds.
class DefaultRows {
public:
    DefaultRows() = default;
    DefaultRows(const WStringList& defaultNames, int tab);

    std::size_t size() const { return m_rows.size(); }
    WStringView Text(std::size_t row) const;
    WStringView Name(std::size_t row) const;
    // held[row] is true when the row's text is one of avatarNames; held gets one entry per row.
    void MarkHeld(const WStringList& avatarNames, std::vector<bool>& held) const;
    // The rows whose name contains the category (every row for an empty one), in order.
    std::vector<std::uint32_t> RowsOfCategory(WStringView category) const;
    // The rows whose text is text, in order.
    std::vector<std::uint32_t> RowsWithText(WStringView text) const;

private:
    struct Row {
        std::uint32_t offset = 0;
        std::uint32_t nameLength = 0;
        std::uint32_t textLength = 0;
        // The next row of the same text, plus one (0: none).
        std::uint32_t next = 0;
    };
    // Open addressing; a slot holds the first row of a text plus one (0: free) and the upper half of the
    // text's hash, which rules out most other texts without reading them.
    struct Slot {
        std::uint32_t row = 0;
        std::uint32_t hash = 0;
    };
    // Each row's name, followed by the marker where its semi form needs it.
    WString m_buffer;
    std::vector<Row> m_rows;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;

    // The slot of the text (hash: its NameHash), or of none (a free slot).
    const Slot& SlotOf(WStringView text, std::uint64_t hash) const;
    const Slot& SlotOf(WStringView text) const { return SlotOf(text, NameHash(text)); }
};

// The default rows whose name contains the category, as ForEachShownRow gives them, with the index of the row.
template <class Row>
void ForEachDefaultRow(const DefaultRows& rows, const WStringList& avatarNames, const WString& category, Row&& row)
{
    std::vector<bool> held;
    rows.MarkHeld(avatarNames, held);
    for (const std::uint32_t index : rows.RowsOfCategory(category))
        row(rows.Text(index), bool(held[index]), false, std::size_t(index));
}

// The rows of the list of a tab, one at a time and in order: row(text, green, editable, index), with a text
// that lasts only for the call and the index of the row's name in the names it comes from.
// Default mode: the default names that contain the category, as base names (General), semi forms (Semi) or
// whole (any other tab); green when the text is one of avatarNames. customNames is not read.
// Custom mode: the custom names without the marker (General) or with it (Semi), none on any other tab; all
// green and editable. defaultNames, avatarNames and category are not read.
// None: no rows (the section leaves the list as it is).
template <class Row>
void ForEachShownRow(GroupMode mode, int tab, const WStringList& defaultNames, const WStringList& customNames,
                     const WStringList& avatarNames, const WString& category, Row&& row)
{
    if (mode == GroupMode::Default) {
        ForEachDefaultRow(DefaultRows(defaultNames, tab), avatarNames, category, row);
    } else if (mode == GroupMode::Custom && (tab == kGeneralTab || tab == kSemiTab)) {
        const bool wantSemi = tab == kSemiTab;
        for (std::size_t index = 0; index < customNames.size(); ++index) {
            const WString& name = customNames[index];
            if (ContainsSemiMarker(name) == wantSemi)
                row(WStringView(name), true, true, index);
        }
    }
}

// The enabled state of the four group buttons.
struct GroupButtons {
    bool assign = false;
    bool rename = false;
    bool newGroup = false;
    bool remove = false;
};

// currentText is the current item's text, or null when the list has none. Anything but Custom follows the
// default rules, under which Delete needs the text among avatarNames and the avatar not to be the selected
// object.
GroupButtons EnabledButtons(GroupMode mode, const WString* currentText, bool avatarIsSelected,
                            const WStringList& avatarNames);

// What ShowHideGroup gets for the current group: a name on the selected object (flag true), then, when
// toFirstObject, one on the first object of the object list (flag false); RefreshDisplay follows. An empty
// name shows no group.
struct GroupDisplay {
    WString onSelected;
    WString onFirstObject;
    bool toFirstObject = false;
};

// No current item (null): empty names, the first object only from two objects on. A current item on
// General: its text on both; on Semi: its base name on the selected object, its text on the first object;
// the first object whenever the list has one. On any other tab nothing is shown (no value).
std::optional<GroupDisplay> GroupDisplayFor(const WString* currentText, int tab, std::size_t objectCount);

// Which rows to make current by text: the first match (and stop) or every match in turn, so the last.
enum class RowMatch { First, Last };

// The row among count rows whose text (textAt(row)) equals text, by match; -1 when none does.
template <class TextAt, class Text>
int RowWithText(int count, TextAt textAt, const Text& text, RowMatch match)
{
    int found = -1;
    for (int row = 0; row < count; ++row) {
        if (textAt(row) == text) {
            found = row;
            if (match == RowMatch::First)
                break;
        }
    }
    return found;
}

// Modes 53 and 54 have no section, and nothing is torn down on entering them.
bool IsNoSectionMode(EDialogMode mode);
// The section can be shown and used: always in the edit mode, never in a no-section mode, otherwise only
// with an object selected.
bool IsSectionAvailable(EDialogMode mode, ObjectHandle selected);
// A mode change that ends the edit mode's hold on the selected object (whether or not it was entered).
bool LeavesEditMode(EDialogMode mode, ObjectHandle selected);

// Select-not-conform picks the elements whose conform value lies below 1e-5 in size, in single precision
// (bit for bit 0x3727C5AC); both zeros qualify, a NaN never does (it compares false).
constexpr float kConformThreshold = 1e-5f;
inline bool IsNotConform(float value)
{
    return std::fabs(value) < kConformThreshold;
}

} // namespace ZD
