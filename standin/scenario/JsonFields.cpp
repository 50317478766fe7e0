#include "standin/scenario/JsonFields.h"

#include "standin/input/Actions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace standin {

namespace {

constexpr double kMaxHandle = 9007199254740992.0; // 2^53: the largest integer a JSON number keeps exactly

} // namespace

bool ReadJsonFile(const QString& path, const QString& what, QJsonObject& object, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1 %2: %3").arg(what, path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1 %2 is not valid JSON: %3 at offset %4")
                    .arg(what, path, parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    if (!json.isObject()) {
        error = QStringLiteral("%1 %2 is not a JSON object").arg(what, path);
        return false;
    }
    object = json.object();
    return true;
}

bool Fail(QString& error, const QString& where, const QString& message)
{
    error = where.isEmpty() ? message : where + QStringLiteral(": ") + message;
    return false;
}

bool CheckKeys(const QJsonObject& object, const QStringList& allowed, const QString& where, QString& error)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key())) {
            Fail(error, where, QStringLiteral("unknown key \"%1\" (known: %2)").arg(it.key(), allowed.join(", ")));
            return false;
        }
    }
    return true;
}

bool ReadWhole(const QJsonValue& value, double maximum, const QString& where, double& out, QString& error)
{
    const double number = value.toDouble(-1.0);
    if (!value.isDouble() || number < 0.0 || number > maximum || std::floor(number) != number) {
        Fail(error, where, QStringLiteral("expected a whole number from 0 to %1").arg(maximum, 0, 'f', 0));
        return false;
    }
    out = number;
    return true;
}

bool ReadInteger(const QJsonValue& value, const QString& where, int& out, QString& error)
{
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || std::fabs(number) > 2e9)
        return Fail(error, where, QStringLiteral("expected an integer"));
    out = value.toInt();
    return true;
}

bool ReadBool(const QJsonValue& value, const QString& where, bool& out, QString& error)
{
    if (!value.isBool())
        return Fail(error, where, QStringLiteral("expected true or false"));
    out = value.toBool();
    return true;
}

bool ReadHandle(const QJsonValue& value, const QString& where, ZD::ObjectHandle& out, QString& error)
{
    if (value.isNull()) {
        out = 0;
        return true;
    }
    double number = 0;
    if (!ReadWhole(value, kMaxHandle, where, number, error)) {
        Fail(error, where, QStringLiteral("expected an object handle (a whole number, or null for none)"));
        return false;
    }
    out = static_cast<ZD::ObjectHandle>(number);
    return true;
}

bool ReadHandleField(const QJsonObject& object, const char* key, const QString& missing, ZD::ObjectHandle& out,
                     QString& error)
{
    if (!object.contains(QLatin1String(key)))
        return Fail(error, QString(), missing);
    return ReadHandle(object.value(QLatin1String(key)), QLatin1String(key), out, error);
}

bool ReadHandles(const QJsonValue& value, const QString& where, ZD::ObjectHandleList& out, QString& error)
{
    if (!value.isArray()) {
        Fail(error, where, QStringLiteral("expected an array of object handles"));
        return false;
    }
    out.clear();
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        ZD::ObjectHandle handle = 0;
        if (!ReadHandle(array[i], QStringLiteral("%1[%2]").arg(where).arg(i), handle, error))
            return false;
        out.push_back(handle);
    }
    return true;
}

bool ReadRect(const QJsonValue& value, const QString& where, QRect& out, QString& error)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != 4) {
        Fail(error, where, QStringLiteral("expected a rectangle [column, row, width, height]"));
        return false;
    }
    double v[4];
    for (int i = 0; i < 4; ++i) {
        if (!ReadWhole(array[i], 100000, where, v[i], error))
            return false;
    }
    if (v[2] < 1 || v[3] < 1) {
        Fail(error, where, QStringLiteral("a rectangle needs a width and a height of at least 1"));
        return false;
    }
    out = QRect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
    return true;
}

bool ReadIndices(const QJsonValue& value, const QString& where, ZD::ElementIndexSet& set, QString& error)
{
    if (!value.isArray()) {
        Fail(error, where, QStringLiteral("expected an array of element indices"));
        return false;
    }
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        double index = 0;
        if (!ReadWhole(array[i], 4294967295.0, QStringLiteral("%1[%2]").arg(where).arg(i), index, error))
            return false;
        set.insert(static_cast<ZD::ElementIndex>(index));
    }
    return true;
}

bool ReadPick(const QJsonValue& value, const QString& where, ZD::ElementSelectionMap& pick, QString& error)
{
    const QJsonObject object = value.toObject();
    if (!value.isObject()) {
        Fail(error, where, QStringLiteral("expected {\"<handle>\": [indices], ...}"));
        return false;
    }
    pick.clear();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const qulonglong handle = it.key().toULongLong(&ok);
        if (!ok) {
            Fail(error, where, QStringLiteral("\"%1\" is not an object handle").arg(it.key()));
            return false;
        }
        ZD::ElementIndexSet set;
        if (!ReadIndices(it.value(), QStringLiteral("%1.%2").arg(where, it.key()), set, error))
            return false;
        pick[handle] = std::move(set);
    }
    return true;
}

bool ReadCell(const QJsonValue& value, const QString& where, QPoint& cell, QString& error)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != 2 || !array[0].isDouble() || !array[1].isDouble())
        return Fail(error, where, QStringLiteral("expected [column, row]"));
    cell = QPoint(array[0].toInt(), array[1].toInt());
    return true;
}

bool ReadModifiers(const QJsonValue& value, const QString& where, Qt::KeyboardModifiers& modifiers, QString& error)
{
    modifiers = Qt::NoModifier;
    for (const QJsonValue& entry : value.toArray()) {
        const QString name = entry.toString().toLower();
        if (name == QLatin1String("shift"))
            modifiers |= Qt::ShiftModifier;
        else if (name == QLatin1String("ctrl") || name == QLatin1String("control"))
            modifiers |= Qt::ControlModifier;
        else if (name == QLatin1String("alt"))
            modifiers |= Qt::AltModifier;
        else
            return Fail(
                error, where,
                QStringLiteral("unknown modifier %1 (shift, ctrl, alt)").arg(userinput::Quoted(entry.toString())));
    }
    return true;
}

} // namespace standin
