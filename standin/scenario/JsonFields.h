#pragma once

#include "host/ElementSelection.h"
#include "host/ZDTypes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// The readers of the JSON fields that scene files and scenario steps share, so that a value means the same
// and is checked the same wherever it is written. Each takes the place it reads ("objects[1].grid.columns",
// "selected") and on a bad value sets error to "<place>: <what was expected>" and returns false.
namespace standin {

// The JSON object a file holds; what names the file in errors ("the scenario", "the scene file").
bool ReadJsonFile(const QString& path, const QString& what, QJsonObject& object, QString& error);

// Sets error to "where: message", or to message when where is empty; returns false.
bool Fail(QString& error, const QString& where, const QString& message);
// Every key of object is one of allowed.
bool CheckKeys(const QJsonObject& object, const QStringList& allowed, const QString& where, QString& error);

// A whole number from 0 to maximum.
bool ReadWhole(const QJsonValue& value, double maximum, const QString& where, double& out, QString& error);
// A whole number in the range of int (a dialog mode, a file type, milliseconds).
bool ReadInteger(const QJsonValue& value, const QString& where, int& out, QString& error);
bool ReadBool(const QJsonValue& value, const QString& where, bool& out, QString& error);
// An object handle: a whole number, or null for none (0).
bool ReadHandle(const QJsonValue& value, const QString& where, ZD::ObjectHandle& out, QString& error);
// The object's key as a handle; the key must be there (missing is the error then).
bool ReadHandleField(const QJsonObject& object, const char* key, const QString& missing, ZD::ObjectHandle& out,
                     QString& error);
bool ReadHandles(const QJsonValue& value, const QString& where, ZD::ObjectHandleList& out, QString& error);
// [column, row, width, height], each a whole number, width and height at least 1.
bool ReadRect(const QJsonValue& value, const QString& where, QRect& out, QString& error);
// [index, ...]: element indices, added to set.
bool ReadIndices(const QJsonValue& value, const QString& where, ZD::ElementIndexSet& set, QString& error);
// {"<handle>": [indices], ...}: a pick of elements, replacing pick.
bool ReadPick(const QJsonValue& value, const QString& where, ZD::ElementSelectionMap& pick, QString& error);
// [column, row] of a grid cell.
bool ReadCell(const QJsonValue& value, const QString& where, QPoint& cell, QString& error);
// ["shift", "ctrl", "alt"]: the keys held with a mouse button.
bool ReadModifiers(const QJsonValue& value, const QString& where, Qt::KeyboardModifiers& modifiers, QString& error);

} // namespace standin
