#pragma once

#include "standin/scenario/JsonFields.h"
#include "standin/simhost/Scene.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QRect>
#include <QString>

#include <map>
#include <vector>

namespace sim {
class SimulatedHost;
}

namespace standin {

// A named part of an object's element grid, drawn in one colour.
struct Region {
    QString name;
    QString part; // body-part category (Arm, Head, ...) or any other text; chooses the colour
    QColor color; // invalid: the part's colour
    std::vector<QRect> rects;
};

// How an object with an element grid is drawn.
struct ObjectLayout {
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    std::vector<Region> regions;
    QHash<QString, int> regionIndex; // index into regions by name
    std::vector<int> regionOfCell;   // index into regions per element, -1 where the grid is empty
    ZD::ElementIndexSet backFaces;

    const Region* RegionAt(ZD::ElementIndex index) const;
    // The index of the named region; -1 when there is none.
    int RegionIndex(const QString& name) const;
    // Adds the elements of the region (the cells of its rectangles that no earlier region claims).
    void AddRegionElements(int region, ElementCollector& elements) const;
};

// A scene as read from a scene file: the host's scene and the drawing of its grid objects.
struct SceneDocument {
    sim::Scene scene;
    std::map<ZD::ObjectHandle, ObjectLayout> layouts; // objects with a grid

    // Session settings the file gives; the ones it leaves out keep the host's current values on a load.
    bool hasDialogMode = false;
    bool hasPlaying = false;
    bool hasBackface = false;
    bool hasTolerance = false;

    QString source; // "sample" or the file's path

    const ObjectLayout* Layout(ZD::ObjectHandle handle) const;
};

// Reads a scene object. Every error names the offending place, e.g. "objects[1].grid.columns: ...".
bool ParseScene(const QJsonObject& json, SceneDocument& document, QString& error);
bool LoadSceneFile(const QString& path, SceneDocument& document, QString& error);
// The scene built into the application.
bool LoadSampleScene(SceneDocument& document, QString& error);
// The sample scene's JSON text.
QByteArray SampleSceneText();

// Puts the document's scene into the host: objects, selection, current avatar, object list, pick and shown
// groups are replaced; dialog mode, playback, back-face flag and tolerance only when the file gives them;
// overlay colours and the host's counters stay.
void ApplyScene(sim::SimulatedHost& host, const SceneDocument& document);

// An object's elements as a reader checks them: the grid that holds them (null for none), whose regions and
// cells a group may name, and the indices they go by.
struct ElementSpace {
    const ObjectLayout* layout = nullptr;
    ElementRange range;
};

// The elements a group of a scene file lists in "elements": [indices], "regions": [names] and "cells":
// [rects], in any combination and order; where names the object that holds them ("objects[0].groups[1]").
bool ReadElements(const QJsonObject& object, const QString& where, const ElementSpace& space, ZD::ElementIndexSet& set,
                  QString& error);
// Group definitions as in a scene file, for an object of the scene with those elements. Replaces groups.
bool ParseGroups(const QJsonValue& json, const QString& where, const ElementSpace& space,
                 std::vector<sim::HideGroup>& groups, QString& error);
// {"<handle>": [indices], ...}: a pick of the document's objects' elements, replacing pick.
bool ReadScenePick(const QJsonValue& value, const QString& where, const SceneDocument& document,
                   ZD::ElementSelectionMap& pick, QString& error);

// The object that holds an object's elements: itself, or for an avatar its first mesh.
ZD::ObjectHandle ElementObjectOf(const sim::Scene& scene, ZD::ObjectHandle handle);
// The elements of the object (for an avatar, of its first mesh): a grid's cells, or without a grid as many
// as its conform values.
ElementSpace ElementSpaceOf(const SceneDocument& document, ZD::ObjectHandle handle);

// What an object shows as hidden: the element sets of its shown group and, for an avatar's first mesh, of the
// avatar's shown group (each set the group's own, none empty).
std::vector<const ZD::ElementIndexSet*> HiddenSets(const sim::Scene& scene, ZD::ObjectHandle handle);

// The scene's state for a dump.
QJsonObject SceneStateJson(const sim::Scene& scene);

QString KindName(sim::ObjectKind kind);
QString ObjectLabel(const sim::Scene& scene, ZD::ObjectHandle handle);

} // namespace standin
