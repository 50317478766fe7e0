#include "standin/simhost/SimulatedHost.h"

#include "host/sdk/CEventSender.h"

#include <QMetaObject>

#include <algorithm>
#include <limits>

namespace sim {

namespace {

constexpr std::uint64_t kMaxIndex = std::numeric_limits<ZD::ElementIndex>::max();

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

ZD::ElementIndexSet FromSortedVector(const std::vector<ZD::ElementIndex>& indices)
{
    ZD::ElementIndexSet set;
    set.reserve(indices.size());
    for (const ZD::ElementIndex index : indices)
        set.insert(index);
    return set;
}

ZD::ElementIndexSet Union(const ZD::ElementIndexSet& a, const ZD::ElementIndexSet& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    std::vector<ZD::ElementIndex> merged;
    merged.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
    return FromSortedVector(merged);
}

ZD::ElementIndexSet FromUnsorted(std::vector<ZD::ElementIndex>& indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return FromSortedVector(indices);
}

// --- A row of count elements (count 0: unknown size) ---

ZD::ElementIndexSet GrowRow(const ZD::ElementIndexSet& set, std::uint64_t count)
{
    std::vector<ZD::ElementIndex> out;
    out.reserve(set.size() + 2);
    auto push = [&out](std::uint64_t index) {
        if (out.empty() || out.back() < index)
            out.push_back(static_cast<ZD::ElementIndex>(index));
    };
    const auto inRow = [count](std::uint64_t index) { return index <= kMaxIndex && (count == 0 || index < count); };
    for (const ZD::ElementIndex index : set) {
        if (index > 0 && inRow(index - 1u))
            push(index - 1u);
        push(index);
        if (inRow(static_cast<std::uint64_t>(index) + 1))
            push(static_cast<std::uint64_t>(index) + 1);
    }
    return FromSortedVector(out);
}

ZD::ElementIndexSet ShrinkRow(const ZD::ElementIndexSet& set)
{
    const std::vector<ZD::ElementIndex>& in = set.indices();
    std::vector<ZD::ElementIndex> out;
    out.reserve(in.size());
    for (std::size_t k = 1; k + 1 < in.size(); ++k) {
        if (in[k - 1] + 1u == in[k] && in[k] + 1u == in[k + 1])
            out.push_back(in[k]);
    }
    return FromSortedVector(out);
}

ZD::ElementIndexSet MirrorRow(const ZD::ElementIndexSet& set, std::uint64_t count)
{
    if (count == 0)
        return set;
    const std::vector<ZD::ElementIndex>& in = set.indices();
    const auto firstOutside = std::lower_bound(in.begin(), in.end(), count);
    std::vector<ZD::ElementIndex> out;
    out.reserve(in.size());
    // Mirrored indices come out in reverse order; those outside the row stay and are larger.
    for (auto it = std::make_reverse_iterator(firstOutside); it != in.rend(); ++it)
        out.push_back(static_cast<ZD::ElementIndex>(count - 1 - *it));
    out.insert(out.end(), firstOutside, in.end());
    return FromSortedVector(out);
}

// --- A grid of columns * rows elements ---

ZD::ElementIndexSet GrowGrid(const ZD::ElementIndexSet& set, const ElementGrid& grid)
{
    const std::uint64_t count = static_cast<std::uint64_t>(grid.columns) * grid.rows;
    std::vector<ZD::ElementIndex> out;
    out.reserve(set.size() * 5);
    for (const ZD::ElementIndex index : set) {
        out.push_back(index);
        if (index >= count)
            continue;
        const std::uint64_t column = index % grid.columns;
        const std::uint64_t row = index / grid.columns;
        if (column > 0)
            out.push_back(index - 1);
        if (column + 1 < grid.columns)
            out.push_back(index + 1);
        if (row > 0)
            out.push_back(index - grid.columns);
        if (row + 1 < grid.rows)
            out.push_back(index + grid.columns);
    }
    return FromUnsorted(out);
}

ZD::ElementIndexSet ShrinkGrid(const ZD::ElementIndexSet& set, const ElementGrid& grid)
{
    const std::uint64_t count = static_cast<std::uint64_t>(grid.columns) * grid.rows;
    std::vector<ZD::ElementIndex> out;
    out.reserve(set.size());
    for (const ZD::ElementIndex index : set) {
        if (index >= count) {
            out.push_back(index);
            continue;
        }
        const std::uint64_t column = index % grid.columns;
        const std::uint64_t row = index / grid.columns;
        const bool inside = column > 0 && column + 1 < grid.columns && row > 0 && row + 1 < grid.rows;
        if (inside && set.contains(index - 1) && set.contains(index + 1) && set.contains(index - grid.columns) &&
            set.contains(index + grid.columns))
            out.push_back(index);
    }
    return FromSortedVector(out);
}

ZD::ElementIndexSet MirrorGrid(const ZD::ElementIndexSet& set, const ElementGrid& grid)
{
    const std::uint64_t count = static_cast<std::uint64_t>(grid.columns) * grid.rows;
    std::vector<ZD::ElementIndex> out;
    out.reserve(set.size());
    for (const ZD::ElementIndex index : set) {
        if (index >= count) {
            out.push_back(index);
            continue;
        }
        const std::uint64_t column = index % grid.columns;
        const std::uint64_t rowStart = index - column;
        out.push_back(static_cast<ZD::ElementIndex>(rowStart + (grid.columns - 1 - column)));
    }
    return FromUnsorted(out);
}

bool HasGrid(const SceneObject* object)
{
    return object && object->grid && object->grid->columns > 0 && object->grid->rows > 0;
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
    qRegisterMetaType<ZD::EDialogMode>("ZD::EDialogMode");
    qRegisterMetaType<ZD::EFileType>("ZD::EFileType");
}

SimulatedHost::~SimulatedHost() = default;

// --- Overrides ---

bool SimulatedHost::SetResultOverride(const QString& operation, std::int32_t code)
{
    if (!ResultOperations().contains(operation))
        return false;
    m_resultOverrides.insert(operation, code);
    return true;
}

void SimulatedHost::ClearResultOverride(const QString& operation)
{
    m_resultOverrides.remove(operation);
}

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

std::optional<std::int32_t> SimulatedHost::Override(const char* operation) const
{
    if (m_resultOverrides.isEmpty())
        return std::nullopt;
    const auto it = m_resultOverrides.constFind(QLatin1String(operation));
    if (it == m_resultOverrides.constEnd())
        return std::nullopt;
    return it.value();
}

// --- Host events ---

void SimulatedHost::SelectObject(ZD::ObjectHandle handle)
{
    scene.selected = handle;
    emit m_eventSender->ObjectSelectionChanged();
}

void SimulatedHost::SetCurrentAvatar(ZD::ObjectHandle handle)
{
    scene.currentAvatar = handle;
}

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
    while (!m_pendingModes.empty()) {
        AnnounceOldestPendingMode();
        ++announced;
    }
    return announced;
}

void SimulatedHost::AnnounceOldestPendingMode()
{
    if (m_pendingModes.empty())
        return;
    const ZD::EDialogMode mode = m_pendingModes.front();
    m_pendingModes.pop_front();
    AnnounceDialogMode(mode);
}

// --- CZendralInterface ---

ZD::CEventSender* SimulatedHost::GetEventSender()
{
    return m_eventSender.get();
}

ZD::CHideMeshInterface* SimulatedHost::GetHideMeshInterface()
{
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
    // With the journal off the names are not formatted: a benchmark measures the module, not the record.
    const bool journaling = m_journal.isEnabled();
    HostCall call{QStringLiteral("GetHideGroupNames"), {HandleArg(object)}, {}, {}};
    if (journaling)
        call.args.append(NamesArg(names));
    KR::Result result = KR::kOk;
    if (const auto code = Override("GetHideGroupNames")) {
        result = *code;
    } else if (const SceneObject* found = scene.Find(object)) {
        names.reserve(names.size() + found->hideGroups.size());
        for (const HideGroup& group : found->hideGroups)
            names.push_back(group.name);
    }
    if (journaling) {
        call.result = ResultValue(result);
        call.out = NamesArg(names);
    }
    m_journal.record(std::move(call));
    return result;
}

ZD::WString SimulatedHost::GetUniqueName(const ZD::WStringList& names, const ZD::WString& baseName)
{
    ZD::WString answer;
    const auto taken = [&names](const ZD::WString& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (m_uniqueNameAnswer) {
        answer = *m_uniqueNameAnswer;
    } else if (!taken(baseName)) {
        answer = baseName;
    } else {
        for (std::uint64_t number = 1;; ++number) {
            answer = baseName + u" " + ZD::ToWString(QString::number(number));
            if (!taken(answer))
                break;
        }
    }
    m_journal.record({QStringLiteral("GetUniqueName"), {NamesArg(names), NameArg(baseName)}, NameArg(answer), {}});
    return answer;
}

KR::Result SimulatedHost::GetObjectList(ZD::ObjectHandleList& objects, bool flag)
{
    HostCall call{QStringLiteral("GetObjectList"), {HandlesArg(objects), flag}, {}, {}};
    KR::Result result = KR::kOk;
    if (const auto code = Override("GetObjectList"))
        result = *code;
    else
        objects.insert(objects.end(), scene.objectList.begin(), scene.objectList.end());
    call.result = ResultValue(result);
    call.out = HandlesArg(objects);
    m_journal.record(std::move(call));
    return result;
}

bool SimulatedHost::IsPlaying()
{
    const bool playing = scene.playing;
    m_journal.record({QStringLiteral("IsPlaying"), {}, playing, {}});
    return playing;
}

KR::Result SimulatedHost::GetAvatarMeshes(ZD::ObjectHandle avatar, ZD::ObjectHandleList& meshes)
{
    HostCall call{QStringLiteral("GetAvatarMeshes"), {HandleArg(avatar), HandlesArg(meshes)}, {}, {}};
    KR::Result result = KR::kOk;
    if (const auto code = Override("GetAvatarMeshes"))
        result = *code;
    else if (const SceneObject* found = scene.Find(avatar))
        meshes.insert(meshes.end(), found->meshes.begin(), found->meshes.end());
    call.result = ResultValue(result);
    call.out = HandlesArg(meshes);
    m_journal.record(std::move(call));
    return result;
}

KR::Result SimulatedHost::GetConformValues(ZD::ObjectHandle mesh, std::vector<float>& values)
{
    const bool journaling = m_journal.isEnabled();
    HostCall call{QStringLiteral("GetConformValues"), {HandleArg(mesh)}, {}, {}};
    if (journaling)
        call.args.append(FloatsArg(values));
    KR::Result result = KR::kOk;
    if (const auto code = Override("GetConformValues"))
        result = *code;
    else if (const SceneObject* found = scene.Find(mesh))
        values.insert(values.end(), found->conformValues.begin(), found->conformValues.end());
    if (journaling) {
        call.result = ResultValue(result);
        call.out = FloatsArg(values);
        m_journal.record(std::move(call));
    }
    return result;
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
    const auto code = Override("SetDialogMode");
    const KR::Result result = code ? KR::Result(*code) : KR::Result(KR::kOk);
    // Recorded before the announcement, so the calls its handlers make follow it in the journal.
    m_journal.record({QStringLiteral("SetDialogMode"), {static_cast<int>(mode)}, ResultValue(result), {}});
    if (code)
        return result;
    switch (m_modeAnnouncement) {
    case ModeAnnouncement::Immediate:
        AnnounceDialogMode(mode);
        break;
    case ModeAnnouncement::Queued:
        m_pendingModes.push_back(mode);
        QMetaObject::invokeMethod(
            m_eventSender.get(), [this] { AnnounceOldestPendingMode(); }, Qt::QueuedConnection);
        break;
    case ModeAnnouncement::Manual:
        m_pendingModes.push_back(mode);
        break;
    }
    return result;
}

KR::Result SimulatedHost::RefreshDisplay(int what)
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("RefreshDisplay"))
        result = *code;
    else
        ++scene.counters.refreshDisplay;
    m_journal.record({QStringLiteral("RefreshDisplay"), {what}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::ShowHideGroup(ZD::ObjectHandle object, const ZD::WString& name, bool flag)
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("ShowHideGroup"))
        result = *code;
    else if (!scene.Find(object))
        result = KR::kNothingDone;
    else
        scene.shownGroup[object] = name;
    m_journal.record(
        {QStringLiteral("ShowHideGroup"), {HandleArg(object), NameArg(name), flag}, ResultValue(result), {}});
    return result;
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
    KR::Result result = KR::kOk;
    if (const auto code = Override("GrowSelection")) {
        result = *code;
    } else {
        for (auto& entry : scene.pick) {
            const SceneObject* object = scene.Find(entry.first);
            entry.second = HasGrid(object) ? GrowGrid(entry.second, *object->grid)
                                           : GrowRow(entry.second, object ? object->ElementCount() : 0);
        }
    }
    m_journal.record({QStringLiteral("GrowSelection"), {}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::ShrinkSelection()
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("ShrinkSelection")) {
        result = *code;
    } else {
        for (auto& entry : scene.pick) {
            const SceneObject* object = scene.Find(entry.first);
            entry.second = HasGrid(object) ? ShrinkGrid(entry.second, *object->grid) : ShrinkRow(entry.second);
        }
    }
    m_journal.record({QStringLiteral("ShrinkSelection"), {}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::MirrorSelection()
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("MirrorSelection")) {
        result = *code;
    } else {
        for (auto& entry : scene.pick) {
            const SceneObject* object = scene.Find(entry.first);
            entry.second = HasGrid(object) ? MirrorGrid(entry.second, *object->grid)
                                           : MirrorRow(entry.second, object ? object->ElementCount() : 0);
        }
    }
    m_journal.record({QStringLiteral("MirrorSelection"), {}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::SelectElements(const ZD::ElementSelectionMap& elements, int mode)
{
    const auto code = Override("SelectElements");
    const KR::Result result = code ? KR::Result(*code) : KR::Result(KR::kOk);
    if (!code)
        scene.pick = elements;
    if (m_journal.isEnabled()) {
        // The journal shares one copy of the map.
        const ElementMapValue recorded = code ? ElementMapValue(elements) : ElementMapValue(scene.pick);
        m_journal.record(
            {QStringLiteral("SelectElements"), {QVariant::fromValue(recorded), mode}, ResultValue(result), {}});
    }
    return result;
}

void SimulatedHost::SetTolerance(float tolerance)
{
    scene.tolerance = tolerance;
    m_journal.record({QStringLiteral("SetTolerance"), {QVariant::fromValue(tolerance)}, {}, {}});
}

KR::Result SimulatedHost::SetOverlayColor(std::int32_t slot, const float* colour)
{
    QVariant colourArg;
    if (colour) {
        colourArg = QVariantList{QVariant::fromValue(colour[0]), QVariant::fromValue(colour[1]),
                                 QVariant::fromValue(colour[2]), QVariant::fromValue(colour[3])};
    }
    KR::Result result = KR::kOk;
    if (const auto code = Override("SetOverlayColor"))
        result = *code;
    else if (!colour)
        result = kInvalidArgument;
    else
        scene.overlayColors[slot] = {colour[0], colour[1], colour[2], colour[3]};
    m_journal.record({QStringLiteral("SetOverlayColor"), {static_cast<int>(slot), colourArg}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::UndoRedoFirst()
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("UndoRedoFirst"))
        result = *code;
    else
        ++scene.counters.undoRedoFirst;
    m_journal.record({QStringLiteral("UndoRedoFirst"), {}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::UndoRedoSecond()
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("UndoRedoSecond"))
        result = *code;
    else
        ++scene.counters.undoRedoSecond;
    m_journal.record({QStringLiteral("UndoRedoSecond"), {}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::UndoRedoFourth(int what)
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("UndoRedoFourth"))
        result = *code;
    else
        ++scene.counters.undoRedoFourth;
    m_journal.record({QStringLiteral("UndoRedoFourth"), {what}, ResultValue(result), {}});
    return result;
}

// --- CHideMeshInterface ---

KR::Result SimulatedHost::SetHideGroup(const ZD::WString& name, bool first, bool second)
{
    KR::Result result = KR::kOk;
    SceneObject* avatar = scene.Find(scene.currentAvatar);
    if (const auto code = Override("SetHideGroup")) {
        result = *code;
    } else if (!avatar) {
        result = KR::kNoCurrentAvatar;
    } else if (first && second) {
        // Assign: the group holds exactly the picked elements.
        ZD::ElementIndexSet picked;
        for (const auto& entry : scene.pick)
            picked = Union(picked, entry.second);
        avatar->AddGroup(name).elements = std::move(picked);
    } else if (!first && second) {
        // Rename: the group takes over the elements of the group removed for it.
        PendingRename pending = m_pendingRename ? std::move(*m_pendingRename) : PendingRename{};
        m_pendingRename.reset();
        if (HideGroup* existing = avatar->FindGroup(name)) {
            existing->elements = Union(existing->elements, pending.elements);
        } else {
            const bool samePlace =
                pending.object == scene.currentAvatar && pending.position <= avatar->hideGroups.size();
            const auto where = samePlace ? avatar->hideGroups.begin() + static_cast<std::ptrdiff_t>(pending.position)
                                         : avatar->hideGroups.end();
            avatar->hideGroups.insert(where, HideGroup{name, std::move(pending.elements)});
        }
    } else if (!first && !second) {
        // New.
        if (avatar->FindGroup(name))
            result = KR::kNothingDone;
        else
            avatar->AddGroup(name);
    } else {
        result = KR::kNothingDone;
    }
    m_journal.record({QStringLiteral("SetHideGroup"), {NameArg(name), first, second}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::RemoveHideGroup(ZD::ObjectHandle object, const ZD::WString& name, bool first, bool second)
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("RemoveHideGroup")) {
        result = *code;
    } else {
        const bool forRename = !first && !second;
        if (forRename)
            m_pendingRename.reset();
        SceneObject* found = scene.Find(object);
        std::vector<HideGroup>* groups = found ? &found->hideGroups : nullptr;
        const auto it = groups ? std::find_if(groups->begin(), groups->end(),
                                              [&name](const HideGroup& group) { return group.name == name; })
                               : std::vector<HideGroup>::iterator();
        if (!groups || it == groups->end()) {
            result = KR::kNothingDone;
        } else {
            if (forRename)
                m_pendingRename =
                    PendingRename{object, static_cast<std::size_t>(it - groups->begin()), std::move(it->elements)};
            groups->erase(it);
        }
    }
    m_journal.record({QStringLiteral("RemoveHideGroup"),
                      {HandleArg(object), NameArg(name), first, second},
                      ResultValue(result),
                      {}});
    return result;
}

KR::Result SimulatedHost::BeginHideMeshEdit()
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("BeginHideMeshEdit")) {
        result = *code;
    } else {
        scene.hideMeshEditing = true;
        ++scene.counters.beginHideMeshEdit;
    }
    m_journal.record({QStringLiteral("BeginHideMeshEdit"), {}, ResultValue(result), {}});
    return result;
}

KR::Result SimulatedHost::EndHideMeshEdit(ZD::ObjectHandle object)
{
    KR::Result result = KR::kOk;
    if (const auto code = Override("EndHideMeshEdit")) {
        result = *code;
    } else {
        scene.hideMeshEditing = false;
        scene.lastEndHideMeshEditObject = object;
        ++scene.counters.endHideMeshEdit;
        if (!scene.Find(object))
            result = KR::kNothingDone;
    }
    m_journal.record({QStringLiteral("EndHideMeshEdit"), {HandleArg(object)}, ResultValue(result), {}});
    return result;
}

// The two display calls only count; they do nothing for an object the scene does not hold.
KR::Result SimulatedHost::DisplayCall(const char* operation, int& counter, ZD::ObjectHandle object, bool flag)
{
    KR::Result result = KR::kOk;
    if (const auto code = Override(operation)) {
        result = *code;
    } else {
        ++counter;
        if (!scene.Find(object))
            result = KR::kNothingDone;
    }
    m_journal.record({QLatin1String(operation), {HandleArg(object), flag}, ResultValue(result), {}});
    return result;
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
