#pragma once

#include "host/ElementSelection.h"
#include "host/ZDTypes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The readers of the JSON fields that scene files and scenario steps share, so that a value means the same
// and is checked the same wherever it is written. Each takes the place it reads ("objects[1].grid.columns",
// "selected") and on a bad value sets error to "<place>: <what was expected>" and returns false.
namespace standin {

// The most a scene or scenario file may hold.
constexpr qint64 kMaxJsonFileBytes = 64 * 1024 * 1024;

// The JSON object a file holds; what names the file in errors ("the scenario", "the scene file"). Only a
// regular file of at most kMaxJsonFileBytes is read: a device or a FIFO is refused before anything is read
// from it, so neither can make a reader wait or fill memory.
bool ReadJsonFile(const QString& path, const QString& what, QJsonObject& object, QString& error);

// Sets error to "where: message", or to message when where is empty; returns false.
bool Fail(QString& error, const QString& where, const QString& message);
// Every key of object is one of allowed.
bool CheckKeys(const QJsonObject& object, const QStringList& allowed, const QString& where, QString& error);

// A whole number from 0 to maximum.
bool ReadWhole(const QJsonValue& value, double maximum, const QString& where, double& out, QString& error);
// A whole number in the range of int (a dialog mode, a file type, a row).
bool ReadInteger(const QJsonValue& value, const QString& where, int& out, QString& error);
// A number a float holds (a tolerance, a conform value).
bool ReadFloat(const QJsonValue& value, const QString& where, float& out, QString& error);
bool ReadBool(const QJsonValue& value, const QString& where, bool& out, QString& error);
// An object handle: a whole number, or null for none (0).
bool ReadHandle(const QJsonValue& value, const QString& where, ZD::ObjectHandle& out, QString& error);
// The object's key as a handle; the key must be there (missing is the error then).
bool ReadHandleField(const QJsonObject& object, const char* key, const QString& missing, ZD::ObjectHandle& out,
                     QString& error);
bool ReadHandles(const QJsonValue& value, const QString& where, ZD::ObjectHandleList& out, QString& error);
// [column, row, width, height], each a whole number, width and height at least 1.
bool ReadRect(const QJsonValue& value, const QString& where, QRect& out, QString& error);
// The indices an object's elements go by: 0 to count - 1. An object that declares no elements (neither a
// grid nor conform values) takes any index of the host's index type.
struct ElementRange {
    static constexpr std::uint64_t kAnyIndex = std::uint64_t(1) << 32;
    std::uint64_t count = kAnyIndex;
    QString owner; // "#2", for the messages
};

// Element indices gathered in any order; the set is built by sorting once, so no order of the input costs
// more than the sort. Duplicates are folded on the way whenever they could make the list much longer than
// the set it makes.
class ElementCollector {
public:
    void Add(ZD::ElementIndex index)
    {
        m_indices.push_back(index);
        if (m_indices.size() >= m_foldAt)
            Fold();
    }
    // Every cell of the rectangle of a grid with that many columns.
    void AddRect(const QRect& rect, std::uint32_t columns);
    ZD::ElementIndexSet Take();

private:
    void Fold();

    std::vector<ZD::ElementIndex> m_indices;
    std::size_t m_foldAt = std::size_t(1) << 20;
};

// [index, ...]: element indices in range, added to elements.
bool ReadIndices(const QJsonValue& value, const QString& where, const ElementRange& range, ElementCollector& elements,
                 QString& error);
// [column, row] of a grid cell.
bool ReadCell(const QJsonValue& value, const QString& where, QPoint& cell, QString& error);
// ["shift", "ctrl"]: the keys held with a mouse button; the viewport gives no other key a meaning.
bool ReadModifiers(const QJsonValue& value, const QString& where, Qt::KeyboardModifiers& modifiers, QString& error);

} // namespace standin
