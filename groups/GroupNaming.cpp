/*
 * Splits group names at the semi marker, puts the marker on and cleans names typed by the user.
 * The first marker found, wherever it stands, ends the base name, and whatever follows it is
 * dropped.
 */
#include "groups/GroupNaming.h"

#include <algorithm>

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
    // No marker gives npos, which keeps the whole name; the view lasts only as long as the
    // caller's characters.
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

GroupNameSet MakeNameSet(const WStringList& names)
{
    GroupNameSet set;
    set.reserve(names.size());
    set.insert(names.begin(), names.end());
    return set;
}

std::optional<WString> NameFromEditedText(const WString& edited, bool semiTab)
{
    // The marker is cut first, or only its underscore would go and Semi would stay in the name: on
    // the Semi tab Arm_L_Semi becomes Arm_L, ArmL, then ArmL_Semi.
    WString name = BaseName(edited);
    name.erase(std::remove(name.begin(), name.end(), u'_'), name.end());
    // An edit that cleans down to nothing would hand the host an empty or bare-marker name.
    if (name.empty())
        return std::nullopt;
    if (semiTab)
        name += kSemiMarker;
    return name;
}

} // namespace ZD
