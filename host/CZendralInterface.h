#pragma once

#include "host/ElementSelection.h"
#include "host/KRResult.h"
#include "host/ZDTypes.h"

namespace ZD {

class CEventSender;

class CSceneInterface {
public:
    virtual ~CSceneInterface() = default;

    // The argument is always 0; 0 back means no avatar.
    virtual ObjectHandle GetCurrentAvatar(int which) = 0;
    // The mode last announced through DialogModeChanged.
    virtual EDialogMode GetDialogMode() = 0;
    // Fills the vector with the object's group names.
    virtual KR::Result GetHideGroupNames(ObjectHandle object, WStringList& names) = 0;
    // A name not among the given ones, formed from the base name.
    virtual WString GetUniqueName(const WStringList& names, const WString& baseName) = 0;
    virtual KR::Result GetObjectList(ObjectHandleList& objects, bool flag) = 0;
    virtual bool IsPlaying() = 0;
    virtual KR::Result GetAvatarMeshes(ObjectHandle avatar, ObjectHandleList& meshes) = 0;
    // One value per element of the mesh.
    virtual KR::Result GetConformValues(ObjectHandle mesh, std::vector<float>& values) = 0;
};

class CSelectionInterface {
public:
    virtual ~CSelectionInterface() = default;

    // 0 when nothing is selected.
    virtual ObjectHandle GetSelectedObject() = 0;
};

class CEditInterface {
public:
    virtual ~CEditInterface() = default;

    // The host announces the new mode through DialogModeChanged.
    virtual KR::Result SetDialogMode(EDialogMode mode) = 0;
    virtual KR::Result RefreshDisplay(int what) = 0;
    // Shows the group on the object; an empty name shows none.
    virtual KR::Result ShowHideGroup(ObjectHandle object, const WString& name, bool flag) = 0;
    virtual bool IsBackfaceVisible() = 0;
    virtual void SetBackfaceVisible(bool visible) = 0;
    virtual KR::Result GrowSelection() = 0;
    virtual KR::Result ShrinkSelection() = 0;
    virtual KR::Result MirrorSelection() = 0;
    virtual KR::Result SelectElements(const ElementSelectionMap& elements, int mode) = 0;
    virtual void SetTolerance(float tolerance) = 0;
    // colour points to red, green, blue and alpha, each 0..1.
    virtual KR::Result SetOverlayColor(std::int32_t slot, const float* colour) = 0;
    virtual KR::Result UndoRedoFirst() = 0;
    virtual KR::Result UndoRedoSecond() = 0;
    virtual KR::Result UndoRedoFourth(int what) = 0;
};

class CHideMeshInterface {
public:
    virtual ~CHideMeshInterface() = default;

    // (true, true) assign, (false, true) rename, (false, false) new.
    virtual KR::Result SetHideGroup(const WString& name, bool first, bool second) = 0;
    // (true, true) delete, (false, false) rename.
    virtual KR::Result RemoveHideGroup(ObjectHandle object, const WString& name, bool first, bool second) = 0;
    virtual KR::Result BeginHideMeshEdit() = 0;
    virtual KR::Result EndHideMeshEdit(ObjectHandle object) = 0;
    virtual KR::Result PrepareHideMeshDisplay(ObjectHandle object, bool flag) = 0;
    virtual KR::Result ApplyHideMeshDisplay(ObjectHandle object, bool flag) = 0;
};

// The host application as the module sees it. Sub-interfaces are fetched anew for every call.
class CZendralInterface {
public:
    virtual ~CZendralInterface() = default;

    virtual CEventSender* GetEventSender() = 0;
    virtual CHideMeshInterface* GetHideMeshInterface() = 0;
    virtual CSceneInterface* GetSceneInterface() = 0;
    virtual CEditInterface* GetEditInterface() = 0;
    virtual CSelectionInterface* GetSelectionInterface() = 0;
};

} // namespace ZD
