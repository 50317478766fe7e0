#pragma once

#include "host/ZDTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ZD {

// The naming rule of hide groups. A semi group's name holds the marker "_Semi" anywhere (first
// occurrence counts, case-sensitive); its base name is what stands before the marker.

using WStringView = std::u16string_view;

// The hash of the name tables: four code units at a time, then mixed so that names differing in one character
// (as numbered names do) land far apart.
std::uint64_t NameHash(WStringView name);

// A set of names for lookups only, into the names it was made from, which must outlive it. One flat table of
// small slots without a node per name, since refills make one of every name the avatar has.
class GroupNameSet {
public:
    GroupNameSet() = default;
    explicit GroupNameSet(const WStringList& names);
    // 1 when name is in the set, else 0.
    std::size_t count(WStringView name) const;

private:
    // Open addressing; a slot holds the name's index plus one (0: free) and the upper half of its hash, which
    // rules out most other names without reading them.
    struct Slot {
        std::uint32_t index = 0;
        std::uint32_t hash = 0;
    };
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    const WStringList* m_names = nullptr;
};

// Group names, the categories and the new group's base name are data that the host stores or matches, never
// translated.
extern const WString kSemiMarker;
extern const WString kNewGroupBaseName;

// The body-part categories of the category filter, in the order the combo box lists them.
extern const std::array<WString, 8> kBodyPartCategories;

bool ContainsSemiMarker(WStringView name);
// The part before the first marker; the whole name when it has none.
WString BaseName(const WString& name);
WStringView BaseNameView(WStringView name);
// The name itself when it holds the marker, else the name with the marker appended.
WString SemiForm(const WString& name);
// A default group is one whose base name is one of the default names.
bool IsDefaultGroup(WStringView name, const GroupNameSet& defaultNames);

// The names that New hands to GetUniqueName: each group's base name, in place, order and duplicates kept (a
// group and its semi form share one name).
void ToBaseNames(WStringList& names);

// The group name that an edited item text gives on the General (semiTab false) or Semi tab: cut at
// the first marker, drop every "_", append the marker on the Semi tab. No name when the text is empty
// or the cleaning leaves nothing of it.
std::optional<WString> NameFromEditedText(const WString& edited, bool semiTab);

// Whether a finished edit's name is refused: it belongs to another of the avatar's groups, and a rename onto
// it would merge the two. The unchanged name is a rename onto itself.
bool RenameCollides(const WString& newName, const WString& oldName, const WStringList& avatarNames);

// How the cleaning of an edit rewrote the typed text: underscores dropped; the text cut at its marker (on the
// General tab the marker itself, on the Semi tab what follows it; there the marker comes back).
struct EditRewrites {
    bool underscoresDropped = false;
    bool cutAtMarker = false;
};
EditRewrites RewritesOf(const WString& edited, bool semiTab);

} // namespace ZD
