// Reading and writing scenario files.

#include "standin/scenario/Scenario.h"

#include "standin/input/Actions.h"
#include "standin/scenario/JsonFields.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace standin {

// Turns scenario JSON into a Scenario and a scenario's parts back into text. ReadScenario loads
// the file and hands its object to ParseScenario, which checks the keys, fills in the folder and
// steps, and then calls ResolveScene to turn the scene value into a document. ParseScenario puts
// the scenario's path in front of an error from ResolveScene, so the message names the file as
// well as the fault in it.
bool ResolveScene(const QJsonValue& value, const QString& folder, SceneDocument& document, QString& error)
{
    if (value.isUndefined() || value.toString() == QLatin1String("sample"))
        return LoadSampleScene(document, error);
    if (value.isString()) {
        // filePath returns an absolute path unchanged and joins a relative one: "a.json" in folder
        // "/work" gives "/work/a.json".
        const QString path = QDir(folder).filePath(value.toString());
        return LoadSceneFile(path, document, error);
    }
    if (value.isObject()) {
        if (!ParseScene(value.toObject(), document, error)) {
            error = QStringLiteral("inline scene: %1").arg(error);
            return false;
        }
        // Set after ParseScene, which resets the whole document at its start.
        document.source = QStringLiteral("inline scene");
        return true;
    }
    error = QStringLiteral("\"scene\" must be \"sample\", a scene file's path or a scene object");
    return false;
}

bool ReadScenario(const QString& path, Scenario& scenario, QString& error)
{
    QJsonObject object;
    return ReadJsonFile(path, QStringLiteral("the scenario"), object, error) &&
           ParseScenario(object, path, scenario, error);
}

bool ParseScenario(const QJsonObject& object, const QString& path, Scenario& scenario, QString& error)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != QLatin1String("scene") && it.key() != QLatin1String("steps") &&
            it.key() != QLatin1String("description")) {
            error = QStringLiteral("the scenario %1 has an unknown key %2 (known: scene, steps, description)")
                        .arg(userinput::Elided(path), userinput::Quoted(it.key()));
            return false;
        }
    }
    // The key is required, but an empty array passes and gives a scenario that runs no steps.
    if (!object.value(QStringLiteral("steps")).isArray()) {
        error = QStringLiteral("the scenario %1 needs \"steps\": an array of steps").arg(userinput::Elided(path));
        return false;
    }
    scenario.path = path;
    // Absolute, so later lookups do not depend on the working directory.
    scenario.folder = QFileInfo(path).absolutePath();
    scenario.steps = object.value(QStringLiteral("steps")).toArray();
    scenario.sceneValue = object.value(QStringLiteral("scene"));
    if (!ResolveScene(object.value(QStringLiteral("scene")), scenario.folder, scenario.scene, error)) {
        error = QStringLiteral("the scenario %1: %2").arg(userinput::Elided(path), error);
        return false;
    }
    return true;
}

QByteArray ScenarioText(const QJsonValue& scene, const QJsonArray& steps, const QString& description)
{
    // QJsonObject leaves out a key whose value is undefined, so an undefined scene is not written,
    // and ResolveScene then reads the missing key as the sample.
    return QJsonDocument(QJsonObject{{QStringLiteral("description"), description},
                                     {QStringLiteral("scene"), scene},
                                     {QStringLiteral("steps"), steps}})
        .toJson(QJsonDocument::Indented);
}

} // namespace standin
