#pragma once

#include "host/ZDTypes.h"
#include "rules/PanelRules.h"

#include <QStringList>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace ZD {

// What the refills put in the lists, kept while the names it comes from stay the same. A refill then converts
// no name and shares the texts, and the rows it drops free none.
// Default mode: the rows and their texts, worked out from the file's default names once per tab and category
// and kept until the next file; which rows the avatar holds is worked out again only when its names differ
// from the last refill's. Custom mode: the last refill's rows, while the avatar's names and the tab are the
// same (and the file: its default names are no custom rows).
class CRefillCache {
public:
    struct Rows {
        QStringList texts;
        // The positions in texts of the rows the avatar holds; the cache's, until its next GatherDefault.
        const std::vector<int>* green = nullptr;
        // The first and the last position whose text is current; -1 when none.
        int firstCurrent = -1;
        int lastCurrent = -1;
    };

    // The next file's names: everything worked out goes.
    void Clear();
    // defaultNames must be the names of every call since the last Clear.
    Rows GatherDefault(const WStringList& defaultNames, int tab, const WString& category,
                       const WStringList& avatarNames, const WString& current);
    // The custom rows of the tab, as ForEachShownRow gives them for the avatar's custom groups, in order.
    struct CustomRows {
        QStringList texts;
        // Per row: green, editable.
        std::vector<std::pair<bool, bool>> looks;
    };
    // defaultNames as for GatherDefault; avatarNames may be left emptied.
    const CustomRows& GatherCustom(const WStringList& defaultNames, int tab, WStringList&& avatarNames);

private:
    // A copy of a list of names in one buffer: taking one allocates twice, not once per name.
    class NamesCopy {
    public:
        bool Equals(const WStringList& names) const;
        void Take(const WStringList& names);
        void Forget();

    private:
        WString m_units;
        std::vector<std::size_t> m_ends;
        bool m_known = false;
    };
    struct Shown {
        std::vector<std::uint32_t> rows;
        QStringList texts;
    };
    struct Tab {
        DefaultRows rows;
        // Every row's text, which the categories' texts share.
        QStringList texts;
        std::map<WString, Shown> byCategory;
        // The avatar's names that held was worked out for.
        NamesCopy heldFor;
        std::vector<bool> held;
    };

    std::map<int, Tab> m_tabs;
    int m_customTab = -1;
    // The avatar's names that m_custom was worked out for.
    NamesCopy m_customFor;
    CustomRows m_custom;
    // The last GatherDefault's green positions, kept with their capacity: a 10,000-row table freed after each
    // refill makes the allocator sort through every small block the dropped rows left.
    std::vector<int> m_green;
};

} // namespace ZD
