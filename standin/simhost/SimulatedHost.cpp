/*
 * Implements the host's interfaces on top of a plain Scene, so that a module can run without the
 * real host. Most operations go through Perform, which records arguments, applies an override or
 * does the work on the scene, journals the outcome and only then triggers what follows. Simple
 * getters and setters without a result code journal themselves. The host events change the scene
 * and then emit a signal from the event sender, without a journal entry of their own. Mode changes
 * can wait in a queue between SetDialogMode and their announcement.
 */
#include "standin/simhost/SimulatedHost.h"

#include "host/sdk/CEventSender.h"

#include <QMetaObject>

#include <algorithm>

namespace sim {

namespace {

// Fixes the recorded type to quint64, so handles compare equal in the journal whatever integer
// type ObjectHandle is.
QVariant HandleArg(ZD::ObjectHandle handle)
{
    return QVariant::fromValue<quint64>(handle);
}

QVariant NameArg(const ZD::WString& name)
{
    return ZD::ToQString(name);
}

QVariant NamesArg(const ZD::WStringList& names)
{
    QVariantList list;
    list.reserve(static_cast<int>(names.size()));
    for (const ZD::WString& name : names)
        list.append(ZD::ToQString(name));
    return list;
}

QVariant HandlesArg(const ZD::ObjectHandleList& handles)
{
    QVariantList list;
    list.reserve(static_cast<int>(handles.size()));
    for (const ZD::ObjectHandle handle : handles)
        list.append(QVariant::fromValue<quint64>(handle));
    return list;
}

// 1000 values still give a QVariantList and 1001 give the shared FloatVectorValue. Code that reads
// the journal gets a list from either through toList().
QVariant FloatsArg(const std::vector<float>& values)
{
    if (values.size() > static_cast<std::size_t>(Journal::kCompactSize))
        return QVariant::fromValue(FloatVectorValue(values));
    QVariantList list;
    list.reserve(static_cast<int>(values.size()));
    for (const float value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

QVariant ResultValue(KR::Result result)
{
    return static_cast<int>(result.code);
}

// An object's elements as grow, shrink and mirror see them; an unknown object is a row of unknown length.
ElementLayout LayoutOf(const SceneObject* object)
{
    // A grid with no columns or no rows falls through to the row. An object without conform values
    // also ends up with a count of 0 there, which means unknown length: grow then has no upper end
    // and mirror changes nothing.
    if (object && object->grid && object->grid->columns > 0 && object->grid->rows > 0)
        return ElementLayout::Grid(*object->grid);
    return ElementLayout::Row(object ? object->ElementCount() : 0);
}

// Has to name exactly the operations that pass Perform a function for their out-vector, because
// SetFilledResultOverride accepts only these.
bool FillsOutVector(const QString& operation)
{
    return operation == QLatin1String("GetHideGroupNames") || operation == QLatin1String("GetObjectList") ||
           operation == QLatin1String("GetAvatarMeshes") || operation == QLatin1String("GetConformValues");
}

const QStringList& AllOperations()
{
    static const QStringList names = {
        // CSceneInterface
        QStringLiteral("GetCurrentAvatar"), QStringLiteral("GetDialogMode"), QStringLiteral("GetHideGroupNames"),
        QStringLiteral("GetUniqueName"), QStringLiteral("GetObjectList"), QStringLiteral("IsPlaying"),
        QStringLiteral("GetAvatarMeshes"), QStringLiteral("GetConformValues"),
        // CSelectionInterface
        QStringLiteral("GetSelectedObject"),
        // CEditInterface
        QStringLiteral("SetDialogMode"), QStringLiteral("RefreshDisplay"), QStringLiteral("ShowHideGroup"),
        QStringLiteral("IsBackfaceVisible"), QStringLiteral("SetBackfaceVisible"), QStringLiteral("GrowSelection"),
        QStringLiteral("ShrinkSelection"), QStringLiteral("MirrorSelection"), QStringLiteral("SelectElements"),
        QStringLiteral("SetTolerance"), QStringLiteral("SetOverlayColor"), QStringLiteral("UndoRedoFirst"),
        QStringLiteral("UndoRedoSecond"), QStringLiteral("UndoRedoFourth"),
        // CHideMeshInterface
        QStringLiteral("SetHideGroup"), QStringLiteral("RemoveHideGroup"), QStringLiteral("BeginHideMeshEdit"),
        QStringLiteral("EndHideMeshEdit"), QStringLiteral("PrepareHideMeshDisplay"),
        QStringLiteral("ApplyHideMeshDisplay")};
    return names;
}

// These are the operations that go through Perform. The others never look for an override, so
// SetResultOverride refuses their names. The strings must equal those passed to Perform, or an
// override would be stored under a name that nobody looks up.
const QStringList& ResultOperations()
{
    static const QStringList names = {QStringLiteral("GetHideGroupNames"),   QStringLiteral("GetObjectList"),
                                      QStringLiteral("GetAvatarMeshes"),     QStringLiteral("GetConformValues"),
                                      QStringLiteral("SetDialogMode"),       QStringLiteral("RefreshDisplay"),
                                      QStringLiteral("ShowHideGroup"),       QStringLiteral("GrowSelection"),
                                      QStringLiteral("ShrinkSelection"),     QStringLiteral("MirrorSelection"),
                                      QStringLiteral("SelectElements"),      QStringLiteral("SetOverlayColor"),
                                      QStringLiteral("UndoRedoFirst"),       QStringLiteral("UndoRedoSecond"),
                                      QStringLiteral("UndoRedoFourth"),      QStringLiteral("SetHideGroup"),
                                      QStringLiteral("RemoveHideGroup"),     QStringLiteral("BeginHideMeshEdit"),
                                      QStringLiteral("EndHideMeshEdit"),     QStringLiteral("PrepareHideMeshDisplay"),
                                      QStringLiteral("ApplyHideMeshDisplay")};
    return names;
}

} // namespace

SimulatedHost::SimulatedHost() : m_eventSender(std::make_unique<ZD::CEventSender>())
{
    // Registered by name so that the enums can travel as signal arguments through queued
    // connections and QVariants.
    qRegisterMetaType<ZD::EDialogMode>("ZD::EDialogMode");
    qRegisterMetaType<ZD::EFileType>("ZD::EFileType");
}

SimulatedHost::~SimulatedHost() = default;

// --- Overrides ---

bool SimulatedHost::SetResultOverride(const QString& operation, std::int32_t code)
{
    if (!ResultOperations().contains(operation))
        return false;
    // Replaces an earlier override of the same operation, including one that fills the out-vector.
    // The false means that the work is skipped, so scene and out-vector stay as they are.
    m_resultOverrides.insert(operation, ResultOverride{code, false});
    return true;
}

// For a call that reports a code of the test's choice and still delivers its data: the vector is
// filled as usual and only the code is replaced.
bool SimulatedHost::SetFilledResultOverride(const QString& operation, std::int32_t code)
{
    if (!FillsOutVector(operation))
        return false;
    m_resultOverrides.insert(operation, ResultOverride{code, true});
    return true;
}

void SimulatedHost::ClearResultOverride(const QString& operation)
{
    m_resultOverrides.remove(operation);
}

// Also drops the fixed answer of GetUniqueName, which is kept apart because that operation returns
// a name and not a code.
void SimulatedHost::ClearOverrides()
{
    m_resultOverrides.clear();
    m_uniqueNameAnswer.reset();
}

void SimulatedHost::SetUniqueNameAnswer(std::optional<ZD::WString> answer)
{
    m_uniqueNameAnswer = std::move(answer);
}

QStringList SimulatedHost::OperationNames()
{
    return AllOperations();
}

QStringList SimulatedHost::ResultOperationNames()
{
    return ResultOperations();
}

std::optional<SimulatedHost::ResultOverride> SimulatedHost::Override(const char* operation) const
{
    // The usual case without overrides ends here, before a string is built for the lookup.
    if (m_resultOverrides.isEmpty())
        return std::nullopt;
    const auto it = m_resultOverrides.constFind(QLatin1String(operation));
    if (it == m_resultOverrides.constEnd())
        return std::nullopt;
    return it.value();
}

// Unless an override answers, the work gives the code; the call is then journaled with its arguments as they
// came in and its out-vector as it is now; then, when the work ran, the host does what follows its answer.
// Arguments and out-vector are formatted only while the journal records: a benchmark measures the module.
template <typename Args, typename Work, typename Out, typename Then>
KR::Result SimulatedHost::Perform(const char* operation, Args args, Work work, Out out, Then then)
{
    // Read once, so that the arguments collected before the work and the entry written after it
    // depend on the same answer.
    const bool journaling = m_journal.isEnabled();
    QVariantList arguments;
    // Must happen before the work: an out-vector is among the arguments and is recorded with the
    // content it had on entry.
    if (journaling)
        arguments = args();
    const std::optional<ResultOverride> answer = Override(operation);
    KR::Result result = KR::kOk;
    if (!answer) {
        result = work();
    } else {
        // A filled override runs the work for its effect on the out-vector and ignores the code it
        // returns.
        if (answer->fillsOut)
            work();
        result = answer->code;
    }
    // The out function is called here, after the work, so the same vector appears a second time
    // with its new content.
    if (journaling)
        m_journal.record({QLatin1String(operation), std::move(arguments), ResultValue(result), out()});
    // Skipped under an override, so a SetDialogMode that was told to fail announces no mode.
    if (!answer)
        then();
    return result;
}

// The operations whose only effect is to be counted.
KR::Result SimulatedHost::CountedCall(const char* operation, int& counter, QVariantList args)
{
    // The increment is the work, so a call answered by an override is journaled but not counted.
    return Perform(
        operation, [&args] { return args; },
        [&counter] {
            ++counter;
            return KR::Result(KR::kOk);
        });
}

// Grow, shrink and mirror: every object of the pick in its own layout.
KR::Result SimulatedHost::EditPick(const char* operation, PickEdit edit)
{
    return Perform(
        operation, [] { return QVariantList(); },
        [this, edit] {
            // An object whose set becomes empty, for example by shrinking, keeps its entry in the
            // pick with an empty set. The layout is looked up for each object, since one may be a
            // grid and the next a row.
            for (auto& entry : scene.pick)
                entry.second = (LayoutOf(scene.Find(entry.first)).*edit)(entry.second);
            return KR::Result(KR::kOk);
        });
}

// --- Host events ---

void SimulatedHost::SelectObject(ZD::ObjectHandle handle)
{
    // Set before the signal, so a handler that asks for the selected object gets the new one. The
    // signal is sent even when the handle is the same as before.
    scene.selected = handle;
    emit m_eventSender->ObjectSelectionChanged();
}

// Emits nothing; the module sees the new avatar the next time it asks.
void SimulatedHost::SetCurrentAvatar(ZD::ObjectHandle handle)
{
    scene.currentAvatar = handle;
}

// The only place in this code that changes the scene's mode, for the user's changes as well as for
// those requested through SetDialogMode.
void SimulatedHost::AnnounceDialogMode(ZD::EDialogMode mode)
{
    scene.dialogMode = mode;
    emit m_eventSender->DialogModeChanged(mode);
}

void SimulatedHost::LoadFile(ZD::EFileType type)
{
    emit m_eventSender->FileLoaded(type);
}

void SimulatedHost::Play()
{
    scene.playing = true;
    emit m_eventSender->Played();
}

void SimulatedHost::Stop()
{
    scene.playing = false;
    emit m_eventSender->Stopped();
}

int SimulatedHost::AnnouncePendingMode()
{
    int announced = 0;
    // Runs until the queue is empty, not for the number of modes it held at the start: a mode that
    // a handler adds during an announcement is announced and counted as well.
    while (!m_pendingModes.empty()) {
        AnnounceOldestPendingMode();
        ++announced;
    }
    return announced;
}

void SimulatedHost::AnnounceOldestPendingMode()
{
    // A queued invocation can arrive after AnnouncePendingMode has already emptied the queue; it
    // then has nothing to do.
    if (m_pendingModes.empty())
        return;
    const ZD::EDialogMode mode = m_pendingModes.front();
    // Removed before the announcement, because a handler may come back here or add another mode,
    // and must not meet this one again.
    m_pendingModes.pop_front();
    AnnounceDialogMode(mode);
}

// --- CZendralInterface ---

ZD::CEventSender* SimulatedHost::GetEventSender()
{
    // The host keeps ownership; the pointer is valid as long as the host lives.
    return m_eventSender.get();
}

ZD::CHideMeshInterface* SimulatedHost::GetHideMeshInterface()
{
    // One object implements all the interfaces, so they share the scene and the journal, and the
    // caller must not delete what it gets.
    return this;
}

ZD::CSceneInterface* SimulatedHost::GetSceneInterface()
{
    return this;
}

ZD::CEditInterface* SimulatedHost::GetEditInterface()
{
    return this;
}

ZD::CSelectionInterface* SimulatedHost::GetSelectionInterface()
{
    return this;
}

// --- CSceneInterface ---

ZD::ObjectHandle SimulatedHost::GetCurrentAvatar(int which)
{
    // The value is read once, before the journal calls its listener, so the recorded and the
    // returned handle agree even if the listener changes the scene.
    const ZD::ObjectHandle avatar = scene.currentAvatar;
    m_journal.record({QStringLiteral("GetCurrentAvatar"), {which}, HandleArg(avatar), {}});
    return avatar;
}

ZD::EDialogMode SimulatedHost::GetDialogMode()
{
    const ZD::EDialogMode mode = scene.dialogMode;
    m_journal.record({QStringLiteral("GetDialogMode"), {}, static_cast<int>(mode), {}});
    return mode;
}

KR::Result SimulatedHost::GetHideGroupNames(ZD::ObjectHandle object, ZD::WStringList& names)
{
    // Appends and never clears: a vector holding X, read for an object with groups A and B, ends
    // as X, A, B. The journal shows [X] as argument and all three as out. An unknown object adds
    // nothing and still gives kOk.
    return Perform(
        "GetHideGroupNames",
        [&] {
            return QVariantList{HandleArg(object), NamesArg(names)};
        },
        [&] {
            // No reserve of the exact size: a vector extended call after call must keep growing geometrically.
            if (const SceneObject* found = scene.Find(object)) {
                for (const HideGroup& group : found->hideGroups)
                    names.push_back(group.name);
            }
            return KR::Result(KR::kOk);
        },
        [&] { return NamesArg(names); });
}

ZD::WString SimulatedHost::GetUniqueName(const ZD::WStringList& names, const ZD::WString& baseName)
{
    ZD::WString answer;
    const auto taken = [&names](const ZD::WString& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // The fixed answer is returned without checking it against the names, so a test can provoke a
    // duplicate.
    if (m_uniqueNameAnswer) {
        answer = *m_uniqueNameAnswer;
    } else if (!taken(baseName)) {
        answer = baseName;
    } else {
        // Tries "name 1", "name 2" and so on. With Top and Top 1 taken, the base name Top gives
        // Top 2. Only the names passed in count, not the groups in the scene. The loop ends
        // because the list is finite.
        for (std::uint64_t number = 1;; ++number) {
            answer = baseName + u" " + ZD::ToWString(QString::number(number));
            if (!taken(answer))
                break;
        }
    }
    // The names are formatted only for a journal that keeps them: a list of many names costs far more than
    // the answer.
    if (m_journal.isEnabled())
        m_journal.record({QStringLiteral("GetUniqueName"), {NamesArg(names), NameArg(baseName)}, NameArg(answer), {}});
    return answer;
}

KR::Result SimulatedHost::GetObjectList(ZD::ObjectHandleList& objects, bool flag)
{
    return Perform(
        "GetObjectList",
        [&] {
            return QVariantList{HandlesArg(objects), flag};
        },
        [&] {
            // The flag is journaled but has no influence on the list.
            objects.insert(objects.end(), scene.objectList.begin(), scene.objectList.end());
            return KR::Result(KR::kOk);
        },
        [&] { return HandlesArg(objects); });
}

bool SimulatedHost::IsPlaying()
{
    const bool playing = scene.playing;
    m_journal.record({QStringLiteral("IsPlaying"), {}, playing, {}});
    return playing;
}

// A read of one of the object's vectors, appended to the out-vector.
template <typename Vector, typename Format>
KR::Result SimulatedHost::ReadObjectVector(const char* operation, ZD::ObjectHandle object, Vector& out,
                                           Vector SceneObject::*field, Format format)
{
    // The member pointer selects the vector to read, and the same format function renders it
    // before and after the work. As with the group names, an unknown object leaves the vector
    // unchanged and the call succeeds.
    return Perform(
        operation,
        [&] {
            return QVariantList{HandleArg(object), format(out)};
        },
        [&] {
            if (const SceneObject* found = scene.Find(object))
                out.insert(out.end(), (found->*field).begin(), (found->*field).end());
            return KR::Result(KR::kOk);
        },
        [&] { return format(out); });
}

KR::Result SimulatedHost::GetAvatarMeshes(ZD::ObjectHandle avatar, ZD::ObjectHandleList& meshes)
{
    return ReadObjectVector("GetAvatarMeshes", avatar, meshes, &SceneObject::meshes, HandlesArg);
}

KR::Result SimulatedHost::GetConformValues(ZD::ObjectHandle mesh, std::vector<float>& values)
{
    return ReadObjectVector("GetConformValues", mesh, values, &SceneObject::conformValues, FloatsArg);
}

// --- CSelectionInterface ---

ZD::ObjectHandle SimulatedHost::GetSelectedObject()
{
    const ZD::ObjectHandle selected = scene.selected;
    m_journal.record({QStringLiteral("GetSelectedObject"), {}, HandleArg(selected), {}});
    return selected;
}

// --- CEditInterface ---

KR::Result SimulatedHost::SetDialogMode(ZD::EDialogMode mode)
{
    // The announcement follows the journal entry, so the calls its handlers make follow it in the journal.
    return Perform(
        "SetDialogMode", [mode] { return QVariantList{static_cast<int>(mode)}; }, [] { return KR::Result(KR::kOk); },
        NoOut(),
        [this, mode] {
            // The scene's mode does not change until the announcement. With Queued or Manual,
            // GetDialogMode therefore still returns the old mode after this call has returned.
            switch (m_modeAnnouncement) {
            case ModeAnnouncement::Immediate:
                AnnounceDialogMode(mode);
                break;
            case ModeAnnouncement::Queued:
                m_pendingModes.push_back(mode);
                // The invocation does not carry its mode but takes the oldest one waiting, so
                // several requests are announced in the order they were made. The event sender is
                // the context object, so invocations still outstanding when it is destroyed are
                // dropped.
                QMetaObject::invokeMethod(
                    m_eventSender.get(), [this] { AnnounceOldestPendingMode(); }, Qt::QueuedConnection);
                break;
            case ModeAnnouncement::Manual:
                // Stays in the queue until AnnouncePendingMode is called, or until an invocation
                // queued for another request takes it.
                m_pendingModes.push_back(mode);
                break;
            }
        });
}

KR::Result SimulatedHost::RefreshDisplay(int what)
{
    return CountedCall("RefreshDisplay", scene.counters.refreshDisplay, {what});
}

KR::Result SimulatedHost::ShowHideGroup(ZD::ObjectHandle object, const ZD::WString& name, bool flag)
{
    return Perform(
        "ShowHideGroup",
        [&] {
            return QVariantList{HandleArg(object), NameArg(name), flag};
        },
        [&] {
            // Only the object has to exist. The name is stored without looking for such a group,
            // and an empty name means that none is shown.
            if (!scene.Find(object))
                return KR::Result(KR::kNothingDone);
            scene.shownGroup[object] = name;
            return KR::Result(KR::kOk);
        });
}

bool SimulatedHost::IsBackfaceVisible()
{
    const bool visible = scene.backfaceVisible;
    m_journal.record({QStringLiteral("IsBackfaceVisible"), {}, visible, {}});
    return visible;
}

void SimulatedHost::SetBackfaceVisible(bool visible)
{
    scene.backfaceVisible = visible;
    m_journal.record({QStringLiteral("SetBackfaceVisible"), {visible}, {}, {}});
}

KR::Result SimulatedHost::GrowSelection()
{
    return EditPick("GrowSelection", &ElementLayout::Grow);
}

KR::Result SimulatedHost::ShrinkSelection()
{
    return EditPick("ShrinkSelection", &ElementLayout::Shrink);
}

KR::Result SimulatedHost::MirrorSelection()
{
    return EditPick("MirrorSelection", &ElementLayout::Mirror);
}

KR::Result SimulatedHost::SelectElements(const ZD::ElementSelectionMap& elements, int mode)
{
    // The journal shares one copy of the map.
    return Perform(
        "SelectElements",
        [&] {
            return QVariantList{QVariant::fromValue(ElementMapValue(elements)), mode};
        },
        [&] {
            // Replaces the whole pick, also for objects missing from the new map. Handles that the
            // scene does not know are kept as given.
            scene.pick = elements;
            return KR::Result(KR::kOk);
        });
}

void SimulatedHost::SetTolerance(float tolerance)
{
    scene.tolerance = tolerance;
    m_journal.record({QStringLiteral("SetTolerance"), {QVariant::fromValue(tolerance)}, {}, {}});
}

KR::Result SimulatedHost::SetOverlayColor(std::int32_t slot, const float* colour)
{
    return Perform(
        "SetOverlayColor",
        [&] {
            QVariant colourArg;
            // A non-null pointer must lead to at least four floats. For null the argument stays an
            // invalid QVariant, which the journal renders as null.
            if (colour) {
                colourArg = QVariantList{QVariant::fromValue(colour[0]), QVariant::fromValue(colour[1]),
                                         QVariant::fromValue(colour[2]), QVariant::fromValue(colour[3])};
            }
            return QVariantList{static_cast<int>(slot), colourArg};
        },
        [&] {
            // A null colour is refused after being recorded as an argument, and the slot keeps its
            // earlier colour.
            if (!colour)
                return KR::Result(kInvalidArgument);
            scene.overlayColors[slot] = {colour[0], colour[1], colour[2], colour[3]};
            return KR::Result(KR::kOk);
        });
}

KR::Result SimulatedHost::UndoRedoFirst()
{
    return CountedCall("UndoRedoFirst", scene.counters.undoRedoFirst, {});
}

KR::Result SimulatedHost::UndoRedoSecond()
{
    return CountedCall("UndoRedoSecond", scene.counters.undoRedoSecond, {});
}

KR::Result SimulatedHost::UndoRedoFourth(int what)
{
    return CountedCall("UndoRedoFourth", scene.counters.undoRedoFourth, {what});
}

// --- CHideMeshInterface ---

KR::Result SimulatedHost::SetHideGroup(const ZD::WString& name, bool first, bool second)
{
    // The two flags choose the action: both true assigns the pick, only the second true completes
    // a rename, both false creates an empty group, and only the first true does nothing.
    return Perform(
        "SetHideGroup",
        [&] {
            return QVariantList{NameArg(name), first, second};
        },
        [&] {
            // Every action works on the current avatar. Without one the call ends here, before a
            // pending rename is used up.
            SceneObject* avatar = scene.Find(scene.currentAvatar);
            if (!avatar)
                return KR::Result(KR::kNoCurrentAvatar);
            if (first && second) {
                // Assign: the group holds exactly the picked elements.
                ZD::ElementIndexSet picked;
                // Merges the sets of all picked objects, whichever they belong to: {5: [1, 2], 7:
                // [2, 3]} gives [1, 2, 3].
                for (const auto& entry : scene.pick)
                    picked = Union(picked, entry.second);
                // Creates the group at the end when it is missing, then replaces its elements. An
                // empty pick therefore empties an existing group.
                avatar->AddGroup(name).elements = std::move(picked);
                return KR::Result(KR::kOk);
            }
            if (!first && second) {
                // Rename: the group takes over the elements of the group removed for it.
                PendingRename pending = m_pendingRename ? std::move(*m_pendingRename) : PendingRename{};
                // A removal serves one rename only; a second call without a new removal starts
                // from a default PendingRename.
                m_pendingRename.reset();
                // When the new name is already in use, the two groups merge and the existing one
                // keeps its place.
                if (HideGroup* existing = avatar->FindGroup(name)) {
                    existing->elements = Union(existing->elements, pending.elements);
                } else {
                    // The old position counts only on the avatar it was taken from, and only while
                    // the list is still long enough; otherwise the iterator would lie beyond the
                    // end. With A, B, C, removing B stores position 1, and renaming it to D gives
                    // A, D, C.
                    const bool samePlace =
                        pending.object == scene.currentAvatar && pending.position <= avatar->hideGroups.size();
                    const auto where = samePlace
                                           ? avatar->hideGroups.begin() + static_cast<std::ptrdiff_t>(pending.position)
                                           : avatar->hideGroups.end();
                    avatar->hideGroups.insert(where, HideGroup{name, std::move(pending.elements)});
                }
                return KR::Result(KR::kOk);
            }
            if (!first && !second) {
                // New.
                if (avatar->FindGroup(name))
                    return KR::Result(KR::kNothingDone);
                // The new group starts without elements. A name already in use was turned away
                // above, so its elements are not touched.
                avatar->AddGroup(name);
                return KR::Result(KR::kOk);
            }
            return KR::Result(KR::kNothingDone);
        });
}

KR::Result SimulatedHost::RemoveHideGroup(ZD::ObjectHandle object, const ZD::WString& name, bool first, bool second)
{
    return Perform(
        "RemoveHideGroup",
        [&] {
            return QVariantList{HandleArg(object), NameArg(name), first, second};
        },
        [&] {
            // With both flags false the removal is the first half of a rename, which SetHideGroup
            // completes with first false and second true. Other flags remove the group for good
            // and leave a pending rename alone.
            const bool forRename = !first && !second;
            // Cleared before the search, so that a removal that finds nothing does not leave the
            // elements of an earlier one for the next rename.
            if (forRename)
                m_pendingRename.reset();
            SceneObject* found = scene.Find(object);
            std::vector<HideGroup>* groups = found ? &found->hideGroups : nullptr;
            // Finds the first group of that name; later duplicates stay. For an unknown object the
            // iterator is only a placeholder, which the test of groups below keeps from being
            // compared.
            const auto it = groups ? std::find_if(groups->begin(), groups->end(),
                                                  [&name](const HideGroup& group) { return group.name == name; })
                                   : std::vector<HideGroup>::iterator();
            if (!groups || it == groups->end())
                return KR::Result(KR::kNothingDone);
            // Position and elements have to be taken before the erase, which invalidates the
            // iterator. The elements are moved, since the group is about to go.
            if (forRename)
                m_pendingRename =
                    PendingRename{object, static_cast<std::size_t>(it - groups->begin()), std::move(it->elements)};
            // Only the list changes: shownGroup can still name the removed group afterwards.
            groups->erase(it);
            return KR::Result(KR::kOk);
        });
}

KR::Result SimulatedHost::BeginHideMeshEdit()
{
    return Perform(
        "BeginHideMeshEdit", [] { return QVariantList(); },
        [this] {
            // A plain flag without nesting: however often editing was begun, one EndHideMeshEdit
            // ends it.
            scene.hideMeshEditing = true;
            ++scene.counters.beginHideMeshEdit;
            return KR::Result(KR::kOk);
        });
}

KR::Result SimulatedHost::EndHideMeshEdit(ZD::ObjectHandle object)
{
    return Perform(
        "EndHideMeshEdit", [object] { return QVariantList{HandleArg(object)}; },
        [this, object] {
            // Editing ends and the handle is remembered even for an unknown object; only the
            // returned code tells the difference.
            scene.hideMeshEditing = false;
            scene.lastEndHideMeshEditObject = object;
            ++scene.counters.endHideMeshEdit;
            return KR::Result(scene.Find(object) ? KR::kOk : KR::kNothingDone);
        });
}

// The two display calls only count; they do nothing for an object the scene does not hold.
KR::Result SimulatedHost::DisplayCall(const char* operation, int& counter, ZD::ObjectHandle object, bool flag)
{
    return Perform(
        operation,
        [object, flag] {
            return QVariantList{HandleArg(object), flag};
        },
        [this, &counter, object] {
            // Counted before the object is looked up, so the counter also includes calls that
            // answer kNothingDone.
            ++counter;
            return KR::Result(scene.Find(object) ? KR::kOk : KR::kNothingDone);
        });
}

KR::Result SimulatedHost::PrepareHideMeshDisplay(ZD::ObjectHandle object, bool flag)
{
    return DisplayCall("PrepareHideMeshDisplay", scene.counters.prepareHideMeshDisplay, object, flag);
}

KR::Result SimulatedHost::ApplyHideMeshDisplay(ZD::ObjectHandle object, bool flag)
{
    return DisplayCall("ApplyHideMeshDisplay", scene.counters.applyHideMeshDisplay, object, flag);
}

} // namespace sim
