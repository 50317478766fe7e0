#pragma once

#include "host/ZDTypes.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZD {

// What the panel shows, decided from names and choices alone: no widgets, no host. The section gathers the
// inputs (asking the host where it must) and puts the answers into its widgets.

// The pages of qtTabWidget. Any other index is neither tab: it shows no group and makes no list current.
constexpr int kGeneralTab = 0;
constexpr int kSemiTab = 1;

// Which of the two radio buttons rules the lists; None when neither is checked.
enum class GroupMode { None, Default, Custom };

// The list refill follows the default radio button first, then the custom one.
GroupMode ListModeOf(bool defaultChecked, bool customChecked);
// The category filter and the selection tools serve default mode only.
bool CategoryAndToolsEnabled(GroupMode listMode);

// One row of a group list.
struct ListRow {
    WString text;
    bool green = false;
    bool editable = false;
};
using ListRows = std::vector<ListRow>;

// The custom groups among the avatar's: every name whose base name is none of the default names, whole and
// in the avatar's order, appended to names. An append that finds no memory ends the walk.
void AppendCustomGroupNames(WStringList avatarNames, const WStringList& defaultNames, WStringList& names);

// The rows of the list of a tab.
// Default mode: the default names that contain the category, as base names (General), semi forms (Semi) or
// whole (any other tab); green when the text is one of avatarNames. customNames is not read.
// Custom mode: the custom names without the marker (General) or with it (Semi), none on any other tab; all
// green and editable. defaultNames, avatarNames and category are not read.
// None: no rows (the section leaves the list as it is).
ListRows ShownRows(GroupMode mode, int tab, const WStringList& defaultNames, const WStringList& customNames,
                   const WStringList& avatarNames, const WString& category);

// The same rows, one at a time and in order, without a list of them: row(text, green, editable) with a text
// that lasts only for the call. A refill makes its items from these.
using ShownRowSink = void (*)(void* context, std::u16string_view text, bool green, bool editable);
void VisitShownRows(GroupMode mode, int tab, const WStringList& defaultNames, const WStringList& customNames,
                    const WStringList& avatarNames, const WString& category, ShownRowSink row, void* context);

template <class Row>
void ForEachShownRow(GroupMode mode, int tab, const WStringList& defaultNames, const WStringList& customNames,
                     const WStringList& avatarNames, const WString& category, Row&& row)
{
    using RowType = std::remove_reference_t<Row>;
    VisitShownRows(
        mode, tab, defaultNames, customNames, avatarNames, category,
        [](void* context, std::u16string_view text, bool green, bool editable) {
            (*static_cast<RowType*>(context))(text, green, editable);
        },
        const_cast<void*>(static_cast<const void*>(&row)));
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

// The names that ShowHideGroup gets for the current group: on the selected object (flag true), then,
// when toFirstObject, on the first object of the object list (flag false); RefreshDisplay follows. An empty
// name shows no group.
struct ShownGroup {
    WString onSelected;
    WString onFirstObject;
    bool toFirstObject = false;
};

// No current item (null): empty names, the first object only from two objects on. A current item on
// General: its text on both; on Semi: its base name on the selected object, its text on the first object;
// the first object whenever the list has one. On any other tab nothing is shown (no value).
std::optional<ShownGroup> GroupShown(const WString* currentText, int tab, std::size_t objectCount);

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

} // namespace ZD
