// What a scene document and a scene say about their objects: grids and regions, the grid that holds an
// object's elements, what an object shows as hidden, and the names objects go by.

#include "standin/scenario/SceneDocument.h"

namespace standin {

// An index past the end of the grid and a cell with a negative region number both give null, so
// callers need no range check of their own. The pointer leads into regions and lasts only as long
// as that container is left alone.
const Region* ObjectLayout::RegionAt(ZD::ElementIndex index) const
{
    if (index >= regionOfCell.size() || regionOfCell[index] < 0)
        return nullptr;
    return &regions[static_cast<std::size_t>(regionOfCell[index])];
}

int ObjectLayout::RegionIndex(const QString& name) const
{
    return regionIndex.value(name, -1);
}

// Uses region as a subscript unchecked, so a caller must first rule out the -1 that RegionIndex
// gives for an unknown name.
void ObjectLayout::AddRegionElements(int region, ElementCollector& elements) const
{
    for (const QRect& rect : regions[static_cast<std::size_t>(region)].rects) {
        for (int row = rect.top(); row <= rect.bottom(); ++row) {
            for (int column = rect.left(); column <= rect.right(); ++column) {
                // Cells are numbered row by row: with 10 columns, row 2 and column 3 give cell 23.
                // QRect's bottom and right are inclusive, hence the <= in both loops.
                const std::size_t cell = static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column);
                // A rect may cover cells that regionOfCell gives to another region or to none;
                // those are left out, which keeps this in step with RegionAt.
                if (regionOfCell[cell] == region)
                    elements.Add(static_cast<ZD::ElementIndex>(cell));
            }
        }
    }
}

const ObjectLayout* SceneDocument::Layout(ZD::ObjectHandle handle) const
{
    const auto it = layouts.find(handle);
    return it == layouts.end() ? nullptr : &it->second;
}

// An avatar's elements are those of its first mesh. Other objects, avatars without meshes and
// handles not in the scene come back unchanged.
ZD::ObjectHandle ElementObjectOf(const sim::Scene& scene, ZD::ObjectHandle handle)
{
    const sim::SceneObject* object = scene.Find(handle);
    if (object && object->kind == sim::ObjectKind::Avatar && !object->meshes.empty())
        return object->meshes.front();
    return handle;
}

ElementSpace ElementSpaceOf(const SceneDocument& document, ZD::ObjectHandle handle)
{
    const ZD::ObjectHandle owner = ElementObjectOf(document.scene, handle);
    ElementSpace space;
    space.layout = document.Layout(owner);
    // For an avatar 5 whose first mesh is 8, the text is "#5's first mesh #8"; asked for 8
    // directly, it is "#8".
    space.range.owner = owner == handle ? QStringLiteral("#%1").arg(owner)
                                        : QStringLiteral("#%1's first mesh #%2").arg(handle).arg(owner);
    const sim::SceneObject* object = document.scene.Find(owner);
    // Without an object or elements, count keeps the value ElementSpace starts with.
    if (object && object->ElementCount() > 0)
        space.range.count = object->ElementCount();
    return space;
}

// The sets are pointed to, not copied, so the result must not outlive a change to the scene's
// groups.
std::vector<const ZD::ElementIndexSet*> HiddenSets(const sim::Scene& scene, ZD::ObjectHandle handle)
{
    std::vector<const ZD::ElementIndexSet*> sets;
    const auto addShown = [&](ZD::ObjectHandle owner) {
        const auto shown = scene.shownGroup.find(owner);
        const sim::SceneObject* object = scene.Find(owner);
        if (shown == scene.shownGroup.end() || shown->second.empty() || !object)
            return;
        if (const sim::HideGroup* group = object->FindGroup(shown->second); group && !group->elements.empty())
            sets.push_back(&group->elements);
    };
    addShown(handle);
    for (const auto& entry : scene.objects) {
        // A mesh is also hidden through avatars that resolve to it. The handle itself is skipped
        // here because it was added above and would otherwise appear twice.
        if (entry.first != handle && ElementObjectOf(scene, entry.first) == handle)
            addShown(entry.first);
    }
    return sets;
}

QString KindName(sim::ObjectKind kind)
{
    switch (kind) {
    case sim::ObjectKind::Avatar:
        return QStringLiteral("avatar");
    case sim::ObjectKind::Mesh:
        return QStringLiteral("mesh");
    case sim::ObjectKind::Cloth:
        return QStringLiteral("cloth");
    case sim::ObjectKind::Prop:
        return QStringLiteral("prop");
    }
    return QString();
}

QString ObjectLabel(const sim::Scene& scene, ZD::ObjectHandle handle)
{
    if (handle == 0)
        return QStringLiteral("none");
    const sim::SceneObject* object = scene.Find(handle);
    if (!object)
        return QStringLiteral("#%1 (not in the scene)").arg(handle);
    const QString name = object->displayName.isEmpty() ? KindName(object->kind) : object->displayName;
    return QStringLiteral("%1 #%2").arg(name).arg(handle);
}

} // namespace standin
