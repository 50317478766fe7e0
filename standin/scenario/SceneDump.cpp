// The scene's state as a dump shows it.

#include "standin/scenario/SceneDocument.h"

#include <QJsonArray>

namespace standin {

namespace {

// Turns a scene into one JSON object, built afresh on each call and without changing the scene.
// SceneStateJson writes the single values first and then the maps by handle, using IndicesJson for
// element sets and HandlesJson for the object list. JSON keys must be text, so handles become
// decimal strings, and QJsonObject sorts them as text: "10" comes before "2".
QJsonArray IndicesJson(const ZD::ElementIndexSet& set)
{
    QJsonArray array;
    for (const ZD::ElementIndex index : set)
        array.append(static_cast<qint64>(index));
    return array;
}

QJsonArray HandlesJson(const ZD::ObjectHandleList& handles)
{
    QJsonArray array;
    for (const ZD::ObjectHandle handle : handles)
        array.append(static_cast<qint64>(handle));
    return array;
}

} // namespace

QJsonObject SceneStateJson(const sim::Scene& scene)
{
    QJsonObject state;
    state.insert(QStringLiteral("dialogMode"), static_cast<int>(scene.dialogMode));
    state.insert(QStringLiteral("selected"), static_cast<qint64>(scene.selected));
    state.insert(QStringLiteral("currentAvatar"), static_cast<qint64>(scene.currentAvatar));
    state.insert(QStringLiteral("objectList"), HandlesJson(scene.objectList));
    state.insert(QStringLiteral("playing"), scene.playing);
    state.insert(QStringLiteral("backfaceVisible"), scene.backfaceVisible);
    // The float is widened to a double, so 0.1f shows up as about 0.100000001 and not as 0.1.
    state.insert(QStringLiteral("tolerance"), static_cast<double>(scene.tolerance));
    state.insert(QStringLiteral("hideMeshEditing"), scene.hideMeshEditing);
    QJsonObject pick;
    for (const auto& entry : scene.pick)
        pick.insert(QString::number(entry.first), IndicesJson(entry.second));
    state.insert(QStringLiteral("pick"), pick);
    QJsonObject shown;
    for (const auto& entry : scene.shownGroup)
        shown.insert(QString::number(entry.first), ZD::ToQString(entry.second));
    state.insert(QStringLiteral("shown"), shown);
    QJsonObject groups;
    for (const auto& entry : scene.objects) {
        // Objects without groups are left out, so a missing handle under "groups" means that the
        // object has none or is not in the scene.
        if (entry.second.hideGroups.empty())
            continue;
        QJsonArray list;
        // An array rather than an object keyed by name, which keeps the groups' order and any
        // names that occur twice.
        for (const sim::HideGroup& group : entry.second.hideGroups)
            list.append(QJsonObject{{QStringLiteral("name"), ZD::ToQString(group.name)},
                                    {QStringLiteral("elements"), IndicesJson(group.elements)}});
        groups.insert(QString::number(entry.first), list);
    }
    state.insert(QStringLiteral("groups"), groups);
    QJsonObject colours;
    for (const auto& entry : scene.overlayColors) {
        QJsonArray rgba;
        for (const float value : entry.second)
            rgba.append(static_cast<double>(value));
        colours.insert(QString::number(entry.first), rgba);
    }
    state.insert(QStringLiteral("overlayColors"), colours);
    return state;
}

} // namespace standin
