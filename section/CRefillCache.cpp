#include "section/CRefillCache.h"

#include <algorithm>
#include <string_view>

namespace ZD {

bool CRefillCache::NamesCopy::Equals(const WStringList& names) const
{
    if (!m_known || names.size() != m_ends.size())
        return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::u16string_view(m_units).substr(start, m_ends[i] - start) != names[i])
            return false;
        start = m_ends[i];
    }
    return true;
}

void CRefillCache::NamesCopy::Take(const WStringList& names)
{
    m_known = false;
    m_units.clear();
    m_ends.clear();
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
}

CRefillCache::Rows CRefillCache::GatherDefault(const WStringList& defaultNames, int tab, const WString& category,
                                               const WStringList& avatarNames, const WString& current)
{
    auto found = m_tabs.find(tab);
    if (found == m_tabs.end()) {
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
        rows.heldFor.Forget();
        rows.rows.MarkHeld(avatarNames, rows.held);
        rows.heldFor.Take(avatarNames);
    }

    Rows gathered;
    gathered.texts = shown->second.texts;
    const std::vector<std::uint32_t>& shownRows = shown->second.rows;
    m_green.clear();
    for (std::size_t position = 0; position < shownRows.size(); ++position) {
        if (rows.held[shownRows[position]])
            m_green.push_back(static_cast<int>(position));
    }
    gathered.green = &m_green;
    for (const std::uint32_t row : rows.rows.RowsWithText(current)) {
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

const QStringList& CRefillCache::CustomTexts(int tab, const WStringList& customNames)
{
    if (m_customTab == tab && m_customNames.Equals(customNames))
        return m_customTexts;
    m_customNames.Forget();
    m_customTexts.clear();
    ForEachShownRow(
        GroupMode::Custom, tab, {}, customNames, {}, WString(),
        [this](std::u16string_view text, bool, bool, std::size_t) { m_customTexts.append(ToQString(text)); });
    m_customNames.Take(customNames);
    m_customTab = tab;
    return m_customTexts;
}

} // namespace ZD
