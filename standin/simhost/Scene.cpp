/*
 * Lookups and setup helpers for the simulated host's state. Objects live in a map by handle; the
 * Scene functions find one through Find and leave work on its hide groups to SceneObject. A failed
 * lookup gives a null pointer or an empty value instead of creating an entry, so reading leaves
 * the scene unchanged.
 */
#include "standin/simhost/Scene.h"

namespace sim {

std::int32_t OverlaySlotFor(ObjectKind kind)
{
    return kind == ObjectKind::Cloth ? kClothOverlaySlot : kAvatarOverlaySlot;
}

std::uint64_t SceneObject::ElementCount() const
{
    // Cells of the grid that hold no element are counted too. The cast comes before the product
    // because 70000 * 70000 does not fit in 32 bits.
    if (grid && grid->columns > 0 && grid->rows > 0)
        return static_cast<std::uint64_t>(grid->columns) * grid->rows;
    return conformValues.size();
}

HideGroup* SceneObject::FindGroup(const ZD::WString& name)
{
    for (HideGroup& group : hideGroups) {
        if (group.name == name)
            return &group;
    }
    return nullptr;
}

const HideGroup* SceneObject::FindGroup(const ZD::WString& name) const
{
    // Casting const away is allowed only because the other overload does nothing but read.
    return const_cast<SceneObject*>(this)->FindGroup(name);
}

HideGroup& SceneObject::AddGroup(const ZD::WString& name, const ZD::ElementIndexSet& elements)
{
    if (HideGroup* existing = FindGroup(name))
        return *existing;
    // May move the stored groups, so pointers and references to groups of this object obtained
    // earlier must not be used afterwards.
    hideGroups.push_back(HideGroup{name, elements});
    return hideGroups.back();
}

QStringList SceneObject::GroupNames() const
{
    QStringList names;
    for (const HideGroup& group : hideGroups)
        names.append(ZD::ToQString(group.name));
    return names;
}

SceneObject& Scene::AddObject(ZD::ObjectHandle handle, ObjectKind kind, const QString& displayName)
{
    SceneObject& object = objects[handle];
    // Resets an entry that existed before, so no groups, meshes or grid of the replaced object
    // remain. The reference stays valid while other objects are added.
    object = SceneObject();
    object.kind = kind;
    object.displayName = displayName;
    return object;
}

SceneObject& Scene::AddAvatar(ZD::ObjectHandle handle, const QStringList& groupNames,
                              const ZD::ObjectHandleList& meshes)
{
    SceneObject& avatar = AddObject(handle, ObjectKind::Avatar);
    for (const QString& name : groupNames)
        avatar.hideGroups.push_back(HideGroup{ZD::ToWString(name), {}});
    avatar.meshes = meshes;
    return avatar;
}

SceneObject& Scene::AddMesh(ZD::ObjectHandle handle, const std::vector<float>& conformValues)
{
    SceneObject& mesh = AddObject(handle, ObjectKind::Mesh);
    mesh.conformValues = conformValues;
    return mesh;
}

SceneObject* Scene::Find(ZD::ObjectHandle handle)
{
    if (handle == 0)
        return nullptr;
    const auto it = objects.find(handle);
    return it == objects.end() ? nullptr : &it->second;
}

const SceneObject* Scene::Find(ZD::ObjectHandle handle) const
{
    return const_cast<Scene*>(this)->Find(handle);
}

QStringList Scene::GroupNames(ZD::ObjectHandle handle) const
{
    const SceneObject* object = Find(handle);
    return object ? object->GroupNames() : QStringList();
}

const ZD::ElementIndexSet* Scene::GroupElements(ZD::ObjectHandle handle, const QString& name) const
{
    const SceneObject* object = Find(handle);
    const HideGroup* group = object ? object->FindGroup(ZD::ToWString(name)) : nullptr;
    return group ? &group->elements : nullptr;
}

QString Scene::ShownGroup(ZD::ObjectHandle handle) const
{
    const auto it = shownGroup.find(handle);
    if (it == shownGroup.end())
        return QString();
    // An empty name gives an empty but non-null string, to tell "no group shown" from "never
    // called".
    return it->second.empty() ? QStringLiteral("") : ZD::ToQString(it->second);
}

const std::array<float, 4>* Scene::OverlayColor(std::int32_t slot) const
{
    const auto it = overlayColors.find(slot);
    return it == overlayColors.end() ? nullptr : &it->second;
}

} // namespace sim
