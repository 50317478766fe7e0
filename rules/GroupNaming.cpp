/*
 * Splits group names at their marker, rebuilds them from edited text and looks them up in a hashed
 * set. Default-group checks, edit cleaning and rewrite reports cut at the first marker, so a group
 * and its semi form lead to the same base name. GroupNameSet copies no names: it keeps indexes
 * into the caller's list, which must stay unchanged as long as lookups run.
 */
#include "rules/GroupNaming.h"

#include <algorithm>
#include <cstring>

namespace ZD {

const WString kSemiMarker = u"_Semi";
const WString kNewGroupBaseName = u"New custom group";

const std::array<WString, 8> kBodyPartCategories = {u"Arm",  u"Ear", u"Head", u"Foot",
                                                    u"Hand", u"Leg", u"Neck", u"Torso"};

bool ContainsSemiMarker(WStringView name)
{
    return name.find(kSemiMarker) != WStringView::npos;
}

WString BaseName(const WString& name)
{
    const std::size_t marker = name.find(kSemiMarker);
    return marker == WString::npos ? name : name.substr(0, marker);
}

WStringView BaseNameView(WStringView name)
{
    return name.substr(0, name.find(kSemiMarker));
}

WString SemiForm(const WString& name)
{
    return ContainsSemiMarker(name) ? name : name + kSemiMarker;
}

bool IsDefaultGroup(WStringView name, const GroupNameSet& defaultNames)
{
    return defaultNames.count(BaseNameView(name)) != 0;
}

std::uint64_t NameHash(WStringView name)
{
    constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccdull;
    // Starting from the length tells a short name from one that differs just by trailing zero
    // units, which the padding would make equal.
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ name.size();
    const char16_t* units = name.data();
    std::size_t left = name.size();
    // Four code units at a time; the last (up to four) padded with zeros.
    for (;; units += 4, left -= 4) {
        std::uint64_t word = 0;
        // An empty name still takes one round but skips the copy, as its data pointer may be null.
        if (left != 0)
            std::memcpy(&word, units, std::min<std::size_t>(left, 4) * sizeof(char16_t));
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 32;
        if (left <= 4)
            break;
    }
    // Every bit of the input reaches the low bits, which pick the slot.
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    return hash;
}

GroupNameSet::GroupNameSet(const WStringList& names) : m_names(&names)
{
    std::size_t size = 16;
    // A power of two lets m_mask stand in for a modulo, and twice as many slots as names leaves
    // free ones to end a probe: 9 names get 32 slots.
    while (size < 2 * names.size())
        size *= 2;
    m_slots.resize(size);
    m_mask = size - 1;
    // The bound keeps i + 1 within 32 bits.
    for (std::size_t i = 0; i < names.size() && i < 0xFFFFFFFFu; ++i) {
        const WStringView view(names[i]);
        const std::uint64_t hash = NameHash(view);
        const auto upper = static_cast<std::uint32_t>(hash >> 32);
        std::size_t slot = hash & m_mask;
        while (m_slots[slot].index != 0) {
            if (m_slots[slot].hash == upper && WStringView(names[m_slots[slot].index - 1]) == view)
                break;
            slot = (slot + 1) & m_mask;
        }
        // A duplicate has stopped on its equal's slot, so the first index stays.
        if (m_slots[slot].index == 0)
            m_slots[slot] = Slot{static_cast<std::uint32_t>(i + 1), upper};
    }
}

std::size_t GroupNameSet::count(WStringView name) const
{
    // A default-constructed set has no slot to probe.
    if (m_slots.empty())
        return 0;
    const std::uint64_t hash = NameHash(name);
    const auto upper = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t slot = hash & m_mask; m_slots[slot].index != 0; slot = (slot + 1) & m_mask) {
        const Slot& entry = m_slots[slot];
        if (entry.hash == upper && WStringView((*m_names)[entry.index - 1]) == name)
            return 1;
    }
    return 0;
}

void ToBaseNames(WStringList& names)
{
    for (WString& name : names)
        name.resize(BaseNameView(name).size()); // in place: no copy of each name
}

std::optional<WString> NameFromEditedText(const WString& edited, bool semiTab)
{
    WString name = BaseName(edited);
    // Must follow the cut, since dropping underscores first would destroy the marker. On the Semi
    // tab "Arm_L_Semi2" becomes "Arm_L", "ArmL", then "ArmL_Semi".
    name.erase(std::remove(name.begin(), name.end(), u'_'), name.end());
    // An edit that cleans down to nothing would hand the host an empty or bare-marker name.
    if (name.empty())
        return std::nullopt;
    if (semiTab)
        name += kSemiMarker;
    return name;
}

bool RenameCollides(const WString& newName, const WString& oldName, const WStringList& avatarNames)
{
    return newName != oldName && std::find(avatarNames.begin(), avatarNames.end(), newName) != avatarNames.end();
}

EditRewrites RewritesOf(const WString& edited, bool semiTab)
{
    const WStringView kept = BaseNameView(edited);
    const std::size_t keptWithMarker = semiTab ? kept.size() + kSemiMarker.size() : kept.size();
    EditRewrites rewrites;
    rewrites.underscoresDropped = kept.find(u'_') != WStringView::npos;
    // On the Semi tab "Arm_Semi" gives 3 + 5 = 8, its own length, so it does not count as cut;
    // "Arm_Semi2" has 9 units and does. The first test keeps an unmarked "Arm" from counting.
    rewrites.cutAtMarker = kept.size() != edited.size() && keptWithMarker != edited.size();
    return rewrites;
}

} // namespace ZD
