#pragma once

#include "host/ElementSelection.h"
#include "host/ZDTypes.h"
#include "standin/simhost/ElementGrid.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace sim {

enum class ObjectKind { Avatar, Mesh, Cloth, Prop };

// A named group of elements stored on an object.
struct HideGroup {
    ZD::WString name;
    ZD::ElementIndexSet elements;
};

// The host's overlay colour slots: it draws a pick on a cloth object in the cloth slot, any other in the
// avatar slot.
constexpr std::int32_t kClothOverlaySlot = 0;
constexpr std::int32_t kAvatarOverlaySlot = 3;
std::int32_t OverlaySlotFor(ObjectKind kind);

struct SceneObject {
    ObjectKind kind = ObjectKind::Prop;
    QString displayName;
    // In the order GetHideGroupNames lists them; duplicates are allowed (the first one is acted on).
    std::vector<HideGroup> hideGroups;
    // An avatar's meshes, in the order GetAvatarMeshes lists them.
    ZD::ObjectHandleList meshes;
    // A mesh's conform values, one per element.
    std::vector<float> conformValues;
    // Without a grid the elements are a row of ElementCount() indices.
    std::optional<ElementGrid> grid;

    // columns * rows with a grid, else the number of conform values.
    std::uint64_t ElementCount() const;

    HideGroup* FindGroup(const ZD::WString& name);
    const HideGroup* FindGroup(const ZD::WString& name) const;
    // Appends a group when there is none of that name; returns the (first) group of that name.
    HideGroup& AddGroup(const ZD::WString& name, const ZD::ElementIndexSet& elements = {});
    QStringList GroupNames() const;
};

// How often the host operations without a visible effect on the scene were called.
struct CallCounters {
    int refreshDisplay = 0;
    int undoRedoFirst = 0;
    int undoRedoSecond = 0;
    int undoRedoFourth = 0;
    int beginHideMeshEdit = 0;
    int endHideMeshEdit = 0;
    int prepareHideMeshDisplay = 0;
    int applyHideMeshDisplay = 0;
};

// The simulated host's whole state. Tests may read and set every field directly.
struct Scene {
    std::map<ZD::ObjectHandle, SceneObject> objects;

    ZD::ObjectHandle currentAvatar = 0; // GetCurrentAvatar
    ZD::ObjectHandle selected = 0;      // GetSelectedObject
    ZD::ObjectHandleList objectList;    // GetObjectList
    ZD::EDialogMode dialogMode = ZD::DM_None;
    bool playing = false;
    bool backfaceVisible = true;
    float tolerance = 0.0f;
    // SetOverlayColor, by slot: red, green, blue, alpha.
    std::map<std::int32_t, std::array<float, 4>> overlayColors;
    // The picked elements: SelectElements replaces it, grow/shrink/mirror change it, assigning a group reads it.
    ZD::ElementSelectionMap pick;
    // What ShowHideGroup last set, per object (an empty name: no group shown).
    std::map<ZD::ObjectHandle, ZD::WString> shownGroup;
    // Between BeginHideMeshEdit and EndHideMeshEdit.
    bool hideMeshEditing = false;
    ZD::ObjectHandle lastEndHideMeshEditObject = 0;
    CallCounters counters;

    // Adds (or replaces) an object; returns it.
    SceneObject& AddObject(ZD::ObjectHandle handle, ObjectKind kind, const QString& displayName = QString());
    // Convenience: an avatar with hide groups (no elements) and, optionally, meshes.
    SceneObject& AddAvatar(ZD::ObjectHandle handle, const QStringList& groupNames = {},
                           const ZD::ObjectHandleList& meshes = {});
    // Convenience: a mesh with conform values.
    SceneObject& AddMesh(ZD::ObjectHandle handle, const std::vector<float>& conformValues = {});

    // Null for 0 and unknown handles.
    SceneObject* Find(ZD::ObjectHandle handle);
    const SceneObject* Find(ZD::ObjectHandle handle) const;
    // The object's group names; empty for 0 and unknown handles.
    QStringList GroupNames(ZD::ObjectHandle handle) const;
    // The elements of the object's group of that name; null when there is none.
    const ZD::ElementIndexSet* GroupElements(ZD::ObjectHandle handle, const QString& name) const;
    // What SetOverlayColor last stored in the slot; null before then.
    const std::array<float, 4>* OverlayColor(std::int32_t slot) const;
    // What ShowHideGroup last set on the object; a null QString when it was never called for it.
    QString ShownGroup(ZD::ObjectHandle handle) const;
};

} // namespace sim
