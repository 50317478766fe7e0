#pragma once

#include "standin/scenario/SceneDocument.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace standin {

// A scenario file: the scene to start from and the steps to run.
struct Scenario {
    QString path;
    QString folder;        // relative scene paths start here
    QJsonValue sceneValue; // "scene" as the file gives it
    SceneDocument scene;
    QJsonArray steps;
};

// Reads a scenario: {"scene": "sample" | "file.json" | {...}, "steps": [{"do": "<kind>", ...}, ...]}.
bool ReadScenario(const QString& path, Scenario& scenario, QString& error);
// A scenario's JSON object as the file at path holds it (relative scene paths start at its folder).
bool ParseScenario(const QJsonObject& object, const QString& path, Scenario& scenario, QString& error);
// A scene given as "sample", a path (relative to folder) or an inline object.
bool ResolveScene(const QJsonValue& value, const QString& folder, SceneDocument& document, QString& error);
// A scenario file's text: {"description": ..., "scene": ..., "steps": [...]}.
QByteArray ScenarioText(const QJsonValue& scene, const QJsonArray& steps, const QString& description);

} // namespace standin
