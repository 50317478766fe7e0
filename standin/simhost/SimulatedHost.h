#pragma once

#include "host/CZendralInterface.h"
#include "standin/simhost/ElementGrid.h"
#include "standin/simhost/Journal.h"
#include "standin/simhost/Scene.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace ZD {
class CEventSender;
}

namespace sim {

// Code of SetOverlayColor with a null colour pointer.
constexpr std::int32_t kInvalidArgument = static_cast<std::int32_t>(0x80070057u);

// When SetDialogMode announces the new mode through DialogModeChanged.
enum class ModeAnnouncement {
    Immediate, // inside the SetDialogMode call (the default)
    Queued,    // from the event loop, one queued call per SetDialogMode
    Manual,    // only when AnnouncePendingMode() is called
};

// The host application over an in-memory scene. Every call of an operation of the five sub-interfaces is
// journaled with its arguments and results; the five getters are not.
//
// Behaviour of the operations:
// - Out-vectors are extended, never replaced: GetHideGroupNames, GetObjectList, GetAvatarMeshes and
//   GetConformValues append to what the vector already holds.
// - Reads for handle 0 or an unknown handle append nothing and return 0. Writes that name such a handle
//   (ShowHideGroup, RemoveHideGroup, EndHideMeshEdit, Prepare/ApplyHideMeshDisplay) change nothing and return
//   1 (nothing done), except that EndHideMeshEdit still ends the edit.
// - SetHideGroup acts on the current avatar; with no (known) current avatar it returns 0x80000005.
//     (false, false) new: adds the group when the avatar has none of that name (1 when it already has).
//     (true, true) assign: the group's elements become the union of all index sets of the pick; the group
//       is added when absent.
//     (false, true) rename: the group takes the elements of the group that the last RemoveHideGroup
//       (false, false) removed (merged with its own elements when it already exists); a new group goes
//       where the removed one was when it was removed from the same object. Those elements are then
//       forgotten; without such a removal the group is added empty.
//     (true, false): nothing done, 1.
// - RemoveHideGroup removes the object's first group of that name (1 when there is none). With (false,
//   false) it remembers the group's elements and place for the next rename.
// - ShowHideGroup stores the name as the object's shown group (Scene::shownGroup).
// - GetUniqueName: the forced answer if one is set, else the base name when it is not in the list, else
//   "base 1", "base 2", ... the first that is not in the list.
// - SetDialogMode: see ModeAnnouncement. GetDialogMode reports the mode last announced.
// - GrowSelection/ShrinkSelection/MirrorSelection act on every object of the pick, each in its ElementLayout:
//   its grid when it has one with columns and rows, else a row of ElementCount() elements (of unknown
//   length for an unknown object).
// - SelectElements replaces the pick (any mode); SetTolerance, SetBackfaceVisible and SetOverlayColor store
//   their values; the other operations count their calls (Scene::counters).
class SimulatedHost : public ZD::CZendralInterface,
                      public ZD::CSceneInterface,
                      public ZD::CSelectionInterface,
                      public ZD::CEditInterface,
                      public ZD::CHideMeshInterface {
public:
    SimulatedHost();
    ~SimulatedHost() override;

    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    Scene scene;

    Journal& journal() { return m_journal; }
    const Journal& journal() const { return m_journal; }
    ZD::CEventSender* eventSender() const { return m_eventSender.get(); }

    // --- Answers set by tests ---
    // The operation (by name, e.g. "SetHideGroup") returns code and does nothing else: no scene change, no
    // out-vector change, no signal; it is still journaled. Only operations that return a KR::Result can be
    // overridden; false for any other name.
    bool SetResultOverride(const QString& operation, std::int32_t code);
    // A read that fails after it has written: GetHideGroupNames, GetObjectList, GetAvatarMeshes or
    // GetConformValues fills its out-vector as it would (and nothing else), then returns code; it is journaled
    // with what it wrote. Replaces a result override of that operation; false for any other name.
    bool SetFilledResultOverride(const QString& operation, std::int32_t code);
    void ClearResultOverride(const QString& operation);
    // Clears every result override and the forced unique name.
    void ClearOverrides();
    // GetUniqueName returns this answer while it is set.
    void SetUniqueNameAnswer(std::optional<ZD::WString> answer);

    // The names of all journaled operations, and of those that return a KR::Result.
    static QStringList OperationNames();
    static QStringList ResultOperationNames();

    // --- Host events: what the host does on its own. Not journaled. ---
    void SelectObject(ZD::ObjectHandle handle);     // sets scene.selected, emits ObjectSelectionChanged
    void SetCurrentAvatar(ZD::ObjectHandle handle); // sets scene.currentAvatar, emits nothing
    void AnnounceDialogMode(ZD::EDialogMode mode);  // sets scene.dialogMode, emits DialogModeChanged
    void LoadFile(ZD::EFileType type);              // emits FileLoaded
    void Play();                                    // playing = true, emits Played
    void Stop();                                    // playing = false, emits Stopped

    // --- Dialog mode announcement ---
    void SetModeAnnouncement(ModeAnnouncement announcement) { m_modeAnnouncement = announcement; }
    ModeAnnouncement modeAnnouncement() const { return m_modeAnnouncement; }
    // Modes requested by SetDialogMode and not yet announced, oldest first.
    const std::deque<ZD::EDialogMode>& pendingModes() const { return m_pendingModes; }
    // Announces every pending mode in order; returns how many were announced.
    int AnnouncePendingMode();

    // --- CZendralInterface (not journaled) ---
    ZD::CEventSender* GetEventSender() override;
    ZD::CHideMeshInterface* GetHideMeshInterface() override;
    ZD::CSceneInterface* GetSceneInterface() override;
    ZD::CEditInterface* GetEditInterface() override;
    ZD::CSelectionInterface* GetSelectionInterface() override;

    // --- CSceneInterface ---
    ZD::ObjectHandle GetCurrentAvatar(int which) override;
    ZD::EDialogMode GetDialogMode() override;
    KR::Result GetHideGroupNames(ZD::ObjectHandle object, ZD::WStringList& names) override;
    ZD::WString GetUniqueName(const ZD::WStringList& names, const ZD::WString& baseName) override;
    KR::Result GetObjectList(ZD::ObjectHandleList& objects, bool flag) override;
    bool IsPlaying() override;
    KR::Result GetAvatarMeshes(ZD::ObjectHandle avatar, ZD::ObjectHandleList& meshes) override;
    KR::Result GetConformValues(ZD::ObjectHandle mesh, std::vector<float>& values) override;

    // --- CSelectionInterface ---
    ZD::ObjectHandle GetSelectedObject() override;

    // --- CEditInterface ---
    KR::Result SetDialogMode(ZD::EDialogMode mode) override;
    KR::Result RefreshDisplay(int what) override;
    KR::Result ShowHideGroup(ZD::ObjectHandle object, const ZD::WString& name, bool flag) override;
    bool IsBackfaceVisible() override;
    void SetBackfaceVisible(bool visible) override;
    KR::Result GrowSelection() override;
    KR::Result ShrinkSelection() override;
    KR::Result MirrorSelection() override;
    KR::Result SelectElements(const ZD::ElementSelectionMap& elements, int mode) override;
    void SetTolerance(float tolerance) override;
    KR::Result SetOverlayColor(std::int32_t slot, const float* colour) override;
    KR::Result UndoRedoFirst() override;
    KR::Result UndoRedoSecond() override;
    KR::Result UndoRedoFourth(int what) override;

    // --- CHideMeshInterface ---
    KR::Result SetHideGroup(const ZD::WString& name, bool first, bool second) override;
    KR::Result RemoveHideGroup(ZD::ObjectHandle object, const ZD::WString& name, bool first, bool second) override;
    KR::Result BeginHideMeshEdit() override;
    KR::Result EndHideMeshEdit(ZD::ObjectHandle object) override;
    KR::Result PrepareHideMeshDisplay(ZD::ObjectHandle object, bool flag) override;
    KR::Result ApplyHideMeshDisplay(ZD::ObjectHandle object, bool flag) override;

private:
    // Elements and place of the group removed for a rename.
    struct PendingRename {
        ZD::ObjectHandle object = 0;
        std::size_t position = 0;
        ZD::ElementIndexSet elements;
    };

    struct ResultOverride {
        std::int32_t code = 0;
        bool fillsOut = false; // the operation still fills its out-vector
    };
    struct NoOut {
        QVariant operator()() const { return {}; }
    };
    struct NothingAfter {
        void operator()() const {}
    };
    using PickEdit = ZD::ElementIndexSet (ElementLayout::*)(const ZD::ElementIndexSet&) const;

    std::optional<ResultOverride> Override(const char* operation) const;
    // The bookkeeping of every operation that returns a KR::Result: the override or the work, then the journal.
    template <typename Args, typename Work, typename Out = NoOut, typename Then = NothingAfter>
    KR::Result Perform(const char* operation, Args args, Work work, Out out = Out(), Then then = Then());
    template <typename Vector, typename Format>
    KR::Result ReadObjectVector(const char* operation, ZD::ObjectHandle object, Vector& out, Vector SceneObject::*field,
                                Format format);
    KR::Result CountedCall(const char* operation, int& counter, QVariantList args);
    KR::Result EditPick(const char* operation, PickEdit edit);
    KR::Result DisplayCall(const char* operation, int& counter, ZD::ObjectHandle object, bool flag);
    void AnnounceOldestPendingMode();

    Journal m_journal;
    std::unique_ptr<ZD::CEventSender> m_eventSender;
    QHash<QString, ResultOverride> m_resultOverrides;
    std::optional<ZD::WString> m_uniqueNameAnswer;
    ModeAnnouncement m_modeAnnouncement = ModeAnnouncement::Immediate;
    std::deque<ZD::EDialogMode> m_pendingModes;
    std::optional<PendingRename> m_pendingRename;
};

} // namespace sim
