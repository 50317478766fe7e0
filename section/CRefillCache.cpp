/*
 * Keeps gathered group rows between refills, so that a repeated request costs comparisons instead
 * of new texts. GatherDefault builds a tab's rows once, the selection for each category once, and
 * the held flags again only when the avatar's names differ; GatherCustom keeps one result, for the
 * last tab and avatar names. The default names are not compared in either, so Clear must be called
 * when they change. Results refer to members of the cache and hold only until the next gathering.
 */
#include "section/CRefillCache.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace ZD {

bool CRefillCache::NamesCopy::Equals(const WStringList& names) const
{
    // An unknown copy equals nothing, not even an empty list, so a first request always builds.
    if (!m_known || names.size() != m_ends.size())
        return false;
    // Bytes compared, not code units: char16_t's traits compare one unit a step.
    const char16_t* const units = m_units.data();
    std::size_t start = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Lengths are checked as well as characters: "Arm", "Leg" and "Ar", "mLeg" join to the
        // same text but end at 3 and 2. The order of the names counts too.
        const std::size_t length = m_ends[i] - start;
        const WString& name = names[i];
        if (name.size() != length || std::memcmp(units + start, name.data(), length * sizeof(char16_t)) != 0)
            return false;
        start = m_ends[i];
    }
    return true;
}

void CRefillCache::NamesCopy::Take(const WStringList& names)
{
    // Stays false until the copy is complete, so an exception on the way leaves nothing that could
    // match.
    m_known = false;
    m_units.clear();
    m_ends.clear();
    // Grown once: each step of a doubling buffer frees a block large enough to make the allocator sort
    // through every small free block there is.
    std::size_t units = 0;
    for (const WString& name : names)
        units += name.size();
    m_units.reserve(units);
    m_ends.reserve(names.size());
    for (const WString& name : names) {
        m_units.append(name);
        m_ends.push_back(m_units.size());
    }
    m_known = true;
}

void CRefillCache::NamesCopy::Forget()
{
    m_known = false;
}

void CRefillCache::Clear()
{
    m_tabs.clear();
    m_customFor.Forget();
}

CRefillCache::Rows CRefillCache::GatherDefault(const WStringList& defaultNames, int tab, const WString& category,
                                               const WStringList& avatarNames, const WString& current)
{
    auto found = m_tabs.find(tab);
    if (found == m_tabs.end()) {
        // Filled before it enters the map: if building the texts throws, no half-made tab is found
        // next time.
        Tab made{DefaultRows(defaultNames, tab), {}, {}, {}, {}};
        made.texts.reserve(static_cast<int>(made.rows.size()));
        for (std::size_t row = 0; row < made.rows.size(); ++row)
            made.texts.append(ToQString(made.rows.Text(row)));
        found = m_tabs.emplace(tab, std::move(made)).first;
    }
    Tab& rows = found->second;

    auto shown = rows.byCategory.find(category);
    if (shown == rows.byCategory.end()) {
        Shown made{rows.rows.RowsOfCategory(category), QStringList()};
        made.texts.reserve(static_cast<int>(made.rows.size()));
        for (const std::uint32_t row : made.rows)
            made.texts.append(rows.texts[static_cast<int>(row)]);
        shown = rows.byCategory.emplace(category, std::move(made)).first;
    }

    // The avatar's names rarely change between two refills; comparing them costs less than the lookups.
    if (!rows.heldFor.Equals(avatarNames)) {
        // MarkHeld rewrites held in place. Forgetting first means that a failure there cannot
        // leave the old names vouching for altered flags.
        rows.heldFor.Forget();
        rows.rows.MarkHeld(avatarNames, rows.held);
        rows.heldFor.Take(avatarNames);
    }

    Rows gathered;
    gathered.texts = shown->second.texts;
    const std::vector<std::uint32_t>& shownRows = shown->second.rows;
    m_green.clear();
    for (std::size_t position = 0; position < shownRows.size(); ++position) {
        // Holds positions in the shown list, not rows of the tab: with shown rows 2, 5 and 9 and
        // only row 5 held, green is 1.
        if (rows.held[shownRows[position]])
            m_green.push_back(static_cast<int>(position));
    }
    gathered.green = &m_green;
    for (const std::uint32_t row : rows.rows.RowsWithText(current)) {
        // Relies on shownRows being ascending. For rows 2, 5 and 9, row 5 is found at position 1,
        // while row 7 lands on 9 and is skipped as not shown in this category.
        const auto at = std::lower_bound(shownRows.begin(), shownRows.end(), row);
        if (at == shownRows.end() || *at != row)
            continue;
        const int position = static_cast<int>(at - shownRows.begin());
        if (gathered.firstCurrent < 0)
            gathered.firstCurrent = position;
        gathered.lastCurrent = position;
    }
    return gathered;
}

const CRefillCache::CustomRows& CRefillCache::GatherCustom(const WStringList& defaultNames, int tab,
                                                          WStringList&& avatarNames)
{
    if (m_customTab == tab && m_customFor.Equals(avatarNames))
        return m_custom;
    m_customFor.Forget();
    m_custom.texts.clear();
    m_custom.looks.clear();
    // Copied before the custom names are moved out of them.
    m_customFor.Take(avatarNames);
    m_customTab = tab;
    try {
        WStringList customNames;
        AppendCustomGroupNames(std::move(avatarNames), defaultNames, customNames);
        ForEachShownRow(GroupMode::Custom, tab, {}, customNames, {}, WString(),
                        [this](std::u16string_view text, bool green, bool editable, std::size_t) {
                            m_custom.texts.append(ToQString(text));
                            m_custom.looks.emplace_back(green, editable);
                        });
    } catch (...) {
        // Take has already marked the names as known, so without this the next equal request would
        // return the partly filled rows.
        m_customFor.Forget();
        throw;
    }
    return m_custom;
}

} // namespace ZD
