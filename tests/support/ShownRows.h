#pragma once

#include "rules/PanelRules.h"

#include <vector>

namespace tq {

// One row of a group list, as the rules give it.
struct ListRow {
    ZD::WString text;
    bool green = false;
    bool editable = false;
};
using ListRows = std::vector<ListRow>;

// The rows the rules give for a tab, gathered into a list to compare.
inline ListRows ShownRows(ZD::GroupMode mode, int tab, const ZD::WStringList& defaultNames,
                          const ZD::WStringList& customNames, const ZD::WStringList& avatarNames,
                          const ZD::WString& category)
{
    ListRows rows;
    ZD::ForEachShownRow(mode, tab, defaultNames, customNames, avatarNames, category,
                        [&rows](ZD::WStringView text, bool green, bool editable, std::size_t) {
                            rows.push_back(ListRow{ZD::WString(text), green, editable});
                        });
    return rows;
}

} // namespace tq
