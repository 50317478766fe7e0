// Reading a scene: a scene file, the sample scene, or an inline scene object, into a scene document.

#include "standin/input/Actions.h"
#include "standin/scenario/JsonFields.h"
#include "standin/scenario/SceneDocument.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

// The sample scene is a resource of this library; a static library's resources must be registered by name.
static void RegisterSampleScene()
{
    // Qt requires this macro to be used outside any namespace, which is why the function stands
    // before namespace standin.
    Q_INIT_RESOURCE(standin);
}

namespace standin {

namespace {

// The rectangle lies on the object's grid.
bool CheckRect(const QRect& rect, const ObjectLayout* layout, const QString& where, QString& error)
{
    // A layout without columns is treated like no layout at all. Callers rely on this test: once
    // CheckRect has passed, they use the layout without a null check of their own.
    if (!layout || layout->columns == 0) {
        Fail(error, where, QStringLiteral("cells need an object with a grid"));
        return false;
    }
    // QRect's right and bottom are the last cells inside the rectangle. On 10 columns, a rectangle
    // at x 8 with width 2 ends at 9 and fits, while width 3 ends at 10 and is refused. Only these
    // two edges are compared, so left and top must already be zero or more.
    if (rect.right() >= static_cast<int>(layout->columns) || rect.bottom() >= static_cast<int>(layout->rows)) {
        Fail(error, where,
             QStringLiteral("the rectangle leaves the %1 x %2 grid").arg(layout->columns).arg(layout->rows));
        return false;
    }
    return true;
}

// The value of the key is an array; a missing key is an empty one.
bool ArrayOf(const QJsonObject& object, const char* key, const QString& where, const QString& expected,
             QJsonArray& array, QString& error)
{
    // Only an undefined value counts as missing. An explicit null is neither undefined nor an
    // array, so it is refused.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isArray())
        return Fail(error, where, expected);
    array = value.toArray();
    return true;
}

// Looks the name up in a fixed list and casts its position to ObjectKind, so the order of the list
// must follow the order of the enum's values. A missing or non-text value reads as empty text,
// which is not in the list, so the kind is required.
bool ReadKind(const QJsonValue& value, const QString& where, sim::ObjectKind& kind, QString& error)
{
    static const QStringList kinds = {QStringLiteral("avatar"), QStringLiteral("mesh"), QStringLiteral("cloth"),
                                      QStringLiteral("prop")};
    const int index = kinds.indexOf(value.toString());
    if (index < 0) {
        Fail(error, where, QStringLiteral("expected one of %1").arg(kinds.join(", ")));
        return false;
    }
    kind = static_cast<sim::ObjectKind>(index);
    return true;
}

// Reads an object's grid, its regions and its back faces, in that order because each part needs
// the one before: regionOfCell is sized from the grid, and the rectangles are checked against it.
// Size and mesh mask go to the host's object, names, colours and cell ownership to the layout. On
// failure both may be partly filled.
bool ReadLayout(const QJsonObject& object, const QString& where, sim::SceneObject& target, ObjectLayout& layout,
                QString& error)
{
    const QJsonValue gridValue = object.value(QStringLiteral("grid"));
    const QJsonObject grid = gridValue.toObject();
    if (!gridValue.isObject() ||
        !CheckKeys(grid, {QStringLiteral("columns"), QStringLiteral("rows")}, where + QStringLiteral(".grid"), error)) {
        // CheckKeys reports its own error. When the value is no object at all, CheckKeys is not
        // called, so error is still empty, provided the caller passed it in empty, and the general
        // message is used.
        if (error.isEmpty())
            Fail(error, where + QStringLiteral(".grid"), QStringLiteral("expected {\"columns\": C, \"rows\": R}"));
        return false;
    }
    double columns = 0;
    double rows = 0;
    if (!ReadWhole(grid.value(QStringLiteral("columns")), 4096, where + QStringLiteral(".grid.columns"), columns,
                   error) ||
        !ReadWhole(grid.value(QStringLiteral("rows")), 4096, where + QStringLiteral(".grid.rows"), rows, error))
        return false;
    // The reads above are given only an upper limit, so zero is refused here. Later code depends
    // on at least one cell: the highest element index is the cell count minus one.
    if (columns < 1 || rows < 1) {
        Fail(error, where + QStringLiteral(".grid"), QStringLiteral("a grid needs at least one column and one row"));
        return false;
    }
    layout.columns = static_cast<std::uint32_t>(columns);
    layout.rows = static_cast<std::uint32_t>(rows);
    target.grid = sim::ElementGrid{layout.columns, layout.rows};
    // Every cell starts as -1, which means that no region has claimed it. The product is taken in
    // size_t; at the upper limits it is 4096 x 4096 = 16777216 cells.
    layout.regionOfCell.assign(static_cast<std::size_t>(layout.columns) * layout.rows, -1);

    QJsonArray regions;
    if (!ArrayOf(object, "regions", where + QStringLiteral(".regions"), QStringLiteral("expected an array of regions"),
                 regions, error))
        return false;
    for (int i = 0; i < regions.size(); ++i) {
        const QString at = QStringLiteral("%1.regions[%2]").arg(where).arg(i);
        const QJsonObject entry = regions[i].toObject();
        if (!CheckKeys(
                entry,
                {QStringLiteral("name"), QStringLiteral("part"), QStringLiteral("color"), QStringLiteral("rects")}, at,
                error))
            return false;
        Region region;
        region.name = entry.value(QStringLiteral("name")).toString();
        // Without a "part" text the region's own name serves as its part, so a region named "Arm"
        // needs no separate entry.
        region.part = entry.value(QStringLiteral("part")).toString(region.name);
        if (region.name.isEmpty()) {
            Fail(error, at, QStringLiteral("a region needs a name"));
            return false;
        }
        if (layout.regionIndex.contains(region.name)) {
            Fail(error, at, QStringLiteral("a second region named %1").arg(userinput::Quoted(region.name)));
            return false;
        }
        // Without the key the colour stays invalid, which stands for the part's colour. A colour
        // that is given but not understood is therefore an error and must not pass as invalid.
        if (entry.contains(QStringLiteral("color"))) {
            region.color = QColor(entry.value(QStringLiteral("color")).toString());
            if (!region.color.isValid()) {
                Fail(error, at + QStringLiteral(".color"), QStringLiteral("expected a colour such as \"#80c0ff\""));
                return false;
            }
        }
        const QJsonArray rects = entry.value(QStringLiteral("rects")).toArray();
        if (rects.isEmpty()) {
            Fail(error, at + QStringLiteral(".rects"), QStringLiteral("a region needs at least one rectangle"));
            return false;
        }
        // The position the region will have after the push_back below. It is used for the cells
        // and for regionIndex before the region itself is stored, so nothing may be added to
        // regions in between.
        const int index = static_cast<int>(layout.regions.size());
        for (int r = 0; r < rects.size(); ++r) {
            QRect rect;
            const QString rectAt = QStringLiteral("%1.rects[%2]").arg(at).arg(r);
            if (!ReadRect(rects[r], rectAt, rect, error) || !CheckRect(rect, &layout, rectAt, error))
                return false;
            region.rects.push_back(rect);
            // A cell that two regions claim belongs to the first.
            for (int row = rect.top(); row <= rect.bottom(); ++row) {
                // Cells are numbered row by row. With 10 columns, row 2 and left 3 give cell 2 x
                // 10 + 3 = 23, and the inner loop moves on from there. CheckRect must have passed
                // first, or the pointer could leave the array.
                int* cell = &layout.regionOfCell[static_cast<std::size_t>(row) * layout.columns +
                                                 static_cast<std::size_t>(rect.left())];
                for (int column = rect.left(); column <= rect.right(); ++column, ++cell) {
                    if (*cell < 0)
                        *cell = index;
                }
            }
        }
        // Done before the move on the next line, which takes the name out of region.
        layout.regionIndex.insert(region.name, index);
        layout.regions.push_back(std::move(region));
    }
    // The host's grow, shrink and mirror leave the empty cells alone; a grid without regions is all mesh.
    if (!layout.regions.empty()) {
        // One flag per cell, true where some region claimed it. Without regions the mask stays
        // unset instead of being all false, which would mark the whole grid as empty.
        auto mesh = std::make_shared<std::vector<bool>>(layout.regionOfCell.size());
        for (std::size_t cell = 0; cell < layout.regionOfCell.size(); ++cell)
            (*mesh)[cell] = layout.regionOfCell[cell] >= 0;
        target.grid->mesh = std::move(mesh);
    }

    const QString at = where + QStringLiteral(".backFaces");
    QJsonArray entries;
    if (!ArrayOf(object, "backFaces", at, QStringLiteral("expected an array of rectangles and element indices"),
                 entries, error))
        return false;
    ElementCollector backFaces;
    // The highest index an entry may give: a 10 x 4 grid has 40 cells, so 39 is accepted and 40
    // refused.
    const double lastElement = static_cast<double>(layout.regionOfCell.size()) - 1;
    // An entry is read without a place first: "<at>[i]" is spelt out only for the entry that is refused, by
    // reading it once more with its place.
    const auto readEntry = [&](const QJsonValue& entry, const QString& entryAt) {
        // An array is one rectangle and anything else must be a whole element index, so the two
        // forms can be mixed in one list. Both go into the same collector.
        if (entry.isArray()) {
            QRect rect;
            if (!ReadRect(entry, entryAt, rect, error) || !CheckRect(rect, &layout, entryAt, error))
                return false;
            backFaces.AddRect(rect, layout.columns);
        } else {
            double index = 0;
            if (!ReadWhole(entry, lastElement, entryAt, index, error))
                return false;
            backFaces.Add(static_cast<ZD::ElementIndex>(index));
        }
        return true;
    };
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonValue entry = entries[i];
        if (!readEntry(entry, QString())) {
            readEntry(entry, QStringLiteral("%1[%2]").arg(at).arg(i));
            return false;
        }
    }
    layout.backFaces = backFaces.Take();
    return true;
}

// Reads conform values in one of two forms: an array with one number per element, or an object
// with a default and single exceptions. A gridCount of 0 means that the object has no grid, and
// the values then set their own number. With a grid the number must match its element count. A
// failure can leave out partly filled.
bool ReadConform(const QJsonValue& value, const QString& where, std::size_t gridCount, std::vector<float>& out,
                 QString& error)
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        // A 4 x 3 grid needs exactly 12 values. Without a grid any length is taken, the empty
        // array included.
        if (gridCount != 0 && static_cast<std::size_t>(array.size()) != gridCount) {
            Fail(error, where, QStringLiteral("%1 values for a grid of %2 elements").arg(array.size()).arg(gridCount));
            return false;
        }
        out.resize(static_cast<std::size_t>(array.size()));
        for (int i = 0; i < array.size(); ++i) {
            float& number = out[static_cast<std::size_t>(i)];
            // Read without a place first: "<where>[i]" is spelt out only for the value that is refused.
            if (!ReadFloat(array[i], QString(), number, error)) {
                ReadFloat(array[i], QStringLiteral("%1[%2]").arg(where).arg(i), number, error);
                return false;
            }
        }
        return true;
    }
    const QJsonObject object = value.toObject();
    if (!value.isObject() ||
        !CheckKeys(object, {QStringLiteral("default"), QStringLiteral("values"), QStringLiteral("count")}, where,
                   error)) {
        if (error.isEmpty())
            Fail(error, where, QStringLiteral("expected an array of numbers or {\"default\": x, \"values\": {...}}"));
        return false;
    }
    // Starts from the grid's element count, so "count" is needed only without a grid. When both
    // are present they must agree: for 12 elements a count of 10 is refused. With neither, the
    // count is 0 and any entry in "values" is out of range.
    double count = static_cast<double>(gridCount);
    if (object.contains(QStringLiteral("count")) &&
        !ReadWhole(object.value(QStringLiteral("count")), 1e7, where + QStringLiteral(".count"), count, error))
        return false;
    if (gridCount != 0 && static_cast<std::size_t>(count) != gridCount) {
        Fail(error, where + QStringLiteral(".count"), QStringLiteral("the grid has %1 elements").arg(gridCount));
        return false;
    }
    float fallback = 1.0f;
    if (object.contains(QStringLiteral("default")) &&
        !ReadFloat(object.value(QStringLiteral("default")), where + QStringLiteral(".default"), fallback, error))
        return false;
    // Every element gets the default first; the loop below then overwrites single ones. With count
    // 4, default 1 and {"2": 0.5} the result is 1, 1, 0.5, 1.
    out.assign(static_cast<std::size_t>(count), fallback);
    const QJsonValue valuesValue = object.value(QStringLiteral("values"));
    if (!valuesValue.isUndefined() && !valuesValue.isObject())
        return Fail(error, where + QStringLiteral(".values"), QStringLiteral("expected {\"<index>\": value, ...}"));
    const QJsonObject values = valuesValue.toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        bool ok = false;
        const qulonglong index = it.key().toULongLong(&ok);
        // The keys are decimal text, so "x" and "-1" fail to convert. The bound keeps the write
        // below inside out: with 12 values "11" is the last index that passes.
        if (!ok || index >= out.size()) {
            Fail(error, where + QStringLiteral(".values"),
                 QStringLiteral("%1 must be an element index below %2")
                     .arg(userinput::Quoted(it.key()))
                     .arg(out.size()));
            return false;
        }
        if (!ReadFloat(it.value(), QStringLiteral("%1.values.%2").arg(where, it.key()),
                       out[static_cast<std::size_t>(index)], error))
            return false;
    }
    return true;
}

} // namespace

// Gathers all three sources in one collector and hands the result to set only at the end, so a
// failure leaves the caller's set as it was. With none of the three keys present the result is an
// empty set and no error.
bool ReadElements(const QJsonObject& object, const QString& where, const ElementSpace& space, ZD::ElementIndexSet& set,
                  QString& error)
{
    // Without a place the key stands alone: "cells" instead of "objects[0].groups[1].cells".
    const auto keyAt = [&where](const char* key) -> QString {
        return where.isEmpty() ? QString(QLatin1String(key)) : where + QLatin1Char('.') + QLatin1String(key);
    };
    ElementCollector elements;
    if (object.contains(QStringLiteral("elements")) &&
        !ReadIndices(object.value(QStringLiteral("elements")), keyAt("elements"), space.range, elements, error))
        return false;
    const QString regionsAt = keyAt("regions");
    QJsonArray regions;
    if (!ArrayOf(object, "regions", regionsAt, QStringLiteral("expected an array of region names"), regions, error))
        return false;
    // A region named twice is added once.
    QSet<int> added;
    for (const QJsonValue name : regions) {
        // An object without a grid gives -1 for every name, so naming a region there is an error.
        // It also means that space.layout is not null once the check below has passed.
        const int region = space.layout ? space.layout->RegionIndex(name.toString()) : -1;
        if (region < 0) {
            Fail(error, regionsAt,
                 QStringLiteral("no region %1 in the object's grid").arg(userinput::Quoted(name.toString())));
            return false;
        }
        if (!added.contains(region)) {
            added.insert(region);
            space.layout->AddRegionElements(region, elements);
        }
    }
    const QString cellsAt = keyAt("cells");
    QJsonArray cells;
    if (!ArrayOf(object, "cells", cellsAt, QStringLiteral("expected an array of rectangles"), cells, error))
        return false;
    for (int i = 0; i < cells.size(); ++i) {
        QRect rect;
        const QString cellAt = QStringLiteral("%1[%2]").arg(cellsAt).arg(i);
        if (!ReadRect(cells[i], cellAt, rect, error) || !CheckRect(rect, space.layout, cellAt, error))
            return false;
        // CheckRect refuses a null layout, so the pointer can be used here.
        elements.AddRect(rect, space.layout->columns);
    }
    set = elements.Take();
    return true;
}

bool ParseGroups(const QJsonValue& json, const QString& where, const ElementSpace& space,
                 std::vector<sim::HideGroup>& groups, QString& error)
{
    if (!json.isArray()) {
        Fail(error, where, QStringLiteral("expected an array of group names or group objects"));
        return false;
    }
    // Done only after the array check, so a value of the wrong type leaves the old groups alone. A
    // later error leaves the groups read up to that entry.
    groups.clear();
    const QJsonArray array = json.toArray();
    for (int i = 0; i < array.size(); ++i) {
        const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
        sim::HideGroup group;
        // The short form: a bare name gives a group with no elements. The object form with only a
        // "name" has the same result.
        if (array[i].isString()) {
            group.name = ZD::ToWString(array[i].toString());
        } else if (array[i].isObject()) {
            const QJsonObject entry = array[i].toObject();
            if (!CheckKeys(entry,
                           {QStringLiteral("name"), QStringLiteral("elements"), QStringLiteral("regions"),
                            QStringLiteral("cells")},
                           at, error))
                return false;
            if (!entry.value(QStringLiteral("name")).isString()) {
                Fail(error, at + QStringLiteral(".name"), QStringLiteral("expected the group's name"));
                return false;
            }
            group.name = ZD::ToWString(entry.value(QStringLiteral("name")).toString());
            if (!ReadElements(entry, at, space, group.elements, error))
                return false;
        } else {
            Fail(error, at, QStringLiteral("expected a group name or {\"name\": ..., \"elements\": [...]}"));
            return false;
        }
        groups.push_back(std::move(group));
    }
    return true;
}

bool ReadScenePick(const QJsonValue& value, const QString& where, const SceneDocument& document,
                   ZD::ElementSelectionMap& pick, QString& error)
{
    const QJsonObject object = value.toObject();
    if (!value.isObject()) {
        Fail(error, where, QStringLiteral("expected {\"<handle>\": [indices], ...}"));
        return false;
    }
    // The old pick is dropped once the value is known to be an object. An empty object is
    // therefore the way to clear the pick, and an error in a later entry leaves the earlier ones
    // in place.
    pick.clear();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const qulonglong handle = it.key().toULongLong(&ok);
        if (!ok) {
            Fail(error, where, QStringLiteral("%1 is not an object handle").arg(userinput::Quoted(it.key())));
            return false;
        }
        const QString at = QStringLiteral("%1.%2").arg(where, it.key());
        // The object must exist before its element range is asked for on the lines below.
        if (!document.scene.Find(handle)) {
            Fail(error, at, QStringLiteral("no object #%1 in the scene").arg(handle));
            return false;
        }
        ElementCollector elements;
        // For an avatar the indices are checked against the range of its first mesh, but the entry
        // is stored under the handle the file names.
        if (!ReadIndices(it.value(), at, ElementSpaceOf(document, handle).range, elements, error))
            return false;
        pick[handle] = elements.Take();
    }
    return true;
}

// Resets the document, then reads in passes because entries may refer to later ones. The first
// pass adds every object with its grid and conform values, the second checks that mesh references
// exist, and the third reads the groups. The references and session settings of the whole scene
// come last. The first error ends the read and leaves the document partly filled, so callers
// should use it only when true is returned.
bool ParseScene(const QJsonObject& json, SceneDocument& document, QString& error)
{
    document = SceneDocument();
    // An unknown key is refused instead of being skipped, so a misspelt setting is reported.
    // "description" is accepted but not stored.
    if (!CheckKeys(json,
                   {QStringLiteral("objects"), QStringLiteral("currentAvatar"), QStringLiteral("selected"),
                    QStringLiteral("objectList"), QStringLiteral("pick"), QStringLiteral("shown"),
                    QStringLiteral("dialogMode"), QStringLiteral("playing"), QStringLiteral("backfaceVisible"),
                    QStringLiteral("tolerance"), QStringLiteral("description")},
                   QStringLiteral("scene"), error))
        return false;
    sim::Scene& scene = document.scene;
    const QJsonArray objects = json.value(QStringLiteral("objects")).toArray();
    // toArray gives an empty array for a value of the wrong type, so the type is tested
    // separately. A scene without "objects" is valid and has none.
    if (json.contains(QStringLiteral("objects")) && !json.value(QStringLiteral("objects")).isArray()) {
        Fail(error, QStringLiteral("objects"), QStringLiteral("expected an array of objects"));
        return false;
    }

    // First the objects and their grids, then the groups, which may name the regions of an avatar's mesh.
    // The handles read on the first pass, one per entry, serve the later ones.
    std::vector<ZD::ObjectHandle> handles;
    handles.reserve(static_cast<std::size_t>(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        const QString at = QStringLiteral("objects[%1]").arg(i);
        const QJsonObject entry = objects[i].toObject();
        if (!objects[i].isObject()) {
            Fail(error, at, QStringLiteral("expected an object"));
            return false;
        }
        if (!CheckKeys(entry,
                       {QStringLiteral("handle"), QStringLiteral("kind"), QStringLiteral("name"),
                        QStringLiteral("meshes"), QStringLiteral("groups"), QStringLiteral("grid"),
                        QStringLiteral("regions"), QStringLiteral("backFaces"), QStringLiteral("conformValues")},
                       at, error))
            return false;
        ZD::ObjectHandle handle = 0;
        if (!ReadHandle(entry.value(QStringLiteral("handle")), at + QStringLiteral(".handle"), handle, error))
            return false;
        // Zero is the value that "selected" and "currentAvatar" use for no object, so no real
        // object may carry it.
        if (handle == 0) {
            Fail(error, at + QStringLiteral(".handle"), QStringLiteral("0 means no object; use 1 or more"));
            return false;
        }
        if (scene.objects.count(handle)) {
            Fail(error, at + QStringLiteral(".handle"), QStringLiteral("a second object with handle %1").arg(handle));
            return false;
        }
        // Only a starting value: ReadKind either replaces it or fails, so an object without a kind
        // does not become a prop.
        sim::ObjectKind kind = sim::ObjectKind::Prop;
        if (!ReadKind(entry.value(QStringLiteral("kind")), at + QStringLiteral(".kind"), kind, error))
            return false;
        sim::SceneObject& object = scene.AddObject(handle, kind, entry.value(QStringLiteral("name")).toString());
        // Each entry adds one handle or ends the read, so handles[i] belongs to objects[i] in the
        // passes below.
        handles.push_back(handle);
        if (entry.contains(QStringLiteral("meshes")) &&
            !ReadHandles(entry.value(QStringLiteral("meshes")), at + QStringLiteral(".meshes"), object.meshes, error))
            return false;
        if (entry.contains(QStringLiteral("grid"))) {
            ObjectLayout layout;
            if (!ReadLayout(entry, at, object, layout, error))
                return false;
            document.layouts[handle] = std::move(layout);
        } else if (entry.contains(QStringLiteral("regions")) || entry.contains(QStringLiteral("backFaces"))) {
            Fail(error, at, QStringLiteral("regions and backFaces need a grid"));
            return false;
        }
        // Comes after the grid, whose element count sets how many values are expected; 0 stands
        // for an object without a grid.
        if (entry.contains(QStringLiteral("conformValues")) &&
            !ReadConform(entry.value(QStringLiteral("conformValues")), at + QStringLiteral(".conformValues"),
                         object.grid ? static_cast<std::size_t>(object.ElementCount()) : 0, object.conformValues,
                         error))
            return false;
    }
    // A scene's own references name its objects.
    const auto inScene = [&](ZD::ObjectHandle handle, const QString& where) {
        return scene.Find(handle) || Fail(error, where, QStringLiteral("no object #%1 in the scene").arg(handle));
    };
    // Has to wait until all objects are in, since an avatar may be listed before its meshes. It
    // runs before the groups, which look up an avatar's elements through its first mesh.
    for (int i = 0; i < objects.size(); ++i) {
        const ZD::ObjectHandleList& meshes = scene.objects[handles[static_cast<std::size_t>(i)]].meshes;
        for (std::size_t m = 0; m < meshes.size(); ++m) {
            if (!inScene(meshes[m], QStringLiteral("objects[%1].meshes[%2]").arg(i).arg(m)))
                return false;
        }
    }
    for (int i = 0; i < objects.size(); ++i) {
        const QJsonObject entry = objects[i].toObject();
        if (!entry.contains(QStringLiteral("groups")))
            continue;
        const ZD::ObjectHandle handle = handles[static_cast<std::size_t>(i)];
        // The element space of an avatar is that of its first mesh, so its groups can name that
        // mesh's regions even when the mesh comes later in the file.
        if (!ParseGroups(entry.value(QStringLiteral("groups")), QStringLiteral("objects[%1].groups").arg(i),
                         ElementSpaceOf(document, handle), scene.objects[handle].hideGroups, error))
            return false;
    }

    // Both keys follow the same rule, so one loop pairs each with its field. The key also serves
    // as the place in an error. Zero is accepted and means none; any other handle must name an
    // object of the scene.
    for (const auto& [key, target] : {std::pair<const char*, ZD::ObjectHandle*>{"currentAvatar", &scene.currentAvatar},
                                      std::pair<const char*, ZD::ObjectHandle*>{"selected", &scene.selected}}) {
        const QString at = QLatin1String(key);
        if (json.contains(at) &&
            (!ReadHandle(json.value(at), at, *target, error) || (*target != 0 && !inScene(*target, at))))
            return false;
    }
    if (json.contains(QStringLiteral("objectList")) &&
        !ReadHandles(json.value(QStringLiteral("objectList")), QStringLiteral("objectList"), scene.objectList, error))
        return false;
    if (json.contains(QStringLiteral("pick")) &&
        !ReadScenePick(json.value(QStringLiteral("pick")), QStringLiteral("pick"), document, scene.pick, error))
        return false;
    if (json.contains(QStringLiteral("shown"))) {
        const QJsonObject shown = json.value(QStringLiteral("shown")).toObject();
        for (auto it = shown.begin(); it != shown.end(); ++it) {
            bool ok = false;
            const qulonglong handle = it.key().toULongLong(&ok);
            if (!ok || !it.value().isString()) {
                Fail(error, QStringLiteral("shown"), QStringLiteral("expected {\"<handle>\": \"group name\", ...}"));
                return false;
            }
            scene.shownGroup[handle] = ZD::ToWString(it.value().toString());
        }
    }
    if (json.contains(QStringLiteral("dialogMode"))) {
        int mode = 0;
        if (!ReadInteger(json.value(QStringLiteral("dialogMode")), QStringLiteral("dialogMode"), mode, error))
            return false;
        scene.dialogMode = static_cast<ZD::EDialogMode>(mode);
        // Tells ApplyScene that the file gave this value. Without the flag the scene's default
        // would overwrite the host's current mode.
        document.hasDialogMode = true;
    }
    // A missing key succeeds with target and given untouched, so the setting counts as not given.
    // A key that is present but wrong fails the whole read, which makes it harmless that given is
    // set first.
    const auto readBool = [&](const char* key, bool& target, bool& given) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (value.isUndefined())
            return true;
        given = true;
        return ReadBool(value, QLatin1String(key), target, error);
    };
    if (!readBool("playing", scene.playing, document.hasPlaying) ||
        !readBool("backfaceVisible", scene.backfaceVisible, document.hasBackface))
        return false;
    if (json.contains(QStringLiteral("tolerance"))) {
        if (!ReadFloat(json.value(QStringLiteral("tolerance")), QStringLiteral("tolerance"), scene.tolerance, error))
            return false;
        document.hasTolerance = true;
    }
    return true;
}

bool LoadSceneFile(const QString& path, SceneDocument& document, QString& error)
{
    QJsonObject json;
    if (!ReadJsonFile(path, QStringLiteral("the scene file"), json, error))
        return false;
    if (!ParseScene(json, document, error)) {
        error = QStringLiteral("scene file %1: %2").arg(userinput::Elided(path), error);
        return false;
    }
    // ParseScene resets the document, so the path can be stored only after it has returned.
    document.source = path;
    return true;
}

QByteArray SampleSceneText()
{
    // Must come before the open: until the resource is registered, its path may not be found when
    // this code is linked as a static library. If the file cannot be opened, the result is an
    // empty array.
    RegisterSampleScene();
    QFile file(QStringLiteral(":/standin/sample-scene.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool LoadSampleScene(SceneDocument& document, QString& error)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(SampleSceneText(), &parseError);
    // Empty text is not valid JSON, so a resource that could not be opened ends here too, with the
    // parser's message.
    if (!json.isObject()) {
        error = QStringLiteral("the built-in sample scene does not read: %1").arg(parseError.errorString());
        return false;
    }
    // The sample goes through the same parser as any scene file, so a new rule in ParseScene
    // applies to it as well.
    if (!ParseScene(json.object(), document, error)) {
        error = QStringLiteral("the built-in sample scene: %1").arg(error);
        return false;
    }
    document.source = QStringLiteral("sample");
    return true;
}

} // namespace standin
