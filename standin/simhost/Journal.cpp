#include "standin/simhost/Journal.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

void RegisterJournalTypes()
{
    qRegisterMetaType<ElementMapValue>("sim::ElementMapValue");
    qRegisterMetaType<FloatVectorValue>("sim::FloatVectorValue");
    QMetaType::registerConverter<ElementMapValue, QVariantMap>(&ElementMapValue::toVariantMap);
    QMetaType::registerConverter<FloatVectorValue, QVariantList>(&FloatVectorValue::toVariantList);
    QMetaType::registerEqualsComparator<ElementMapValue>();
    QMetaType::registerEqualsComparator<FloatVectorValue>();
}
Q_CONSTRUCTOR_FUNCTION(RegisterJournalTypes)

const std::shared_ptr<const ZD::ElementSelectionMap>& EmptyMap()
{
    static const auto empty = std::make_shared<const ZD::ElementSelectionMap>();
    return empty;
}

const std::shared_ptr<const std::vector<float>>& EmptyFloats()
{
    static const auto empty = std::make_shared<const std::vector<float>>();
    return empty;
}

QString FormatFloat(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return QString::fromLatin1(buffer);
}

QString FormatDouble(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return QString::fromLatin1(buffer);
}

QString Quote(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QString FormatIndices(const ZD::ElementIndexSet& set)
{
    QString text = QStringLiteral("[");
    bool first = true;
    for (const ZD::ElementIndex index : set) {
        if (!first)
            text += QStringLiteral(", ");
        first = false;
        text += QString::number(index);
    }
    text += QLatin1Char(']');
    return text;
}

QString FormatElementMap(const ElementMapValue& value, int indexLimit)
{
    const bool summarise = indexLimit >= 0 && value.indexCount() > static_cast<std::size_t>(indexLimit);
    QString text = QStringLiteral("{");
    bool first = true;
    for (const auto& entry : value.map()) {
        if (!first)
            text += QStringLiteral(", ");
        first = false;
        text += QString::number(entry.first) + QStringLiteral(": ");
        text += summarise ? QStringLiteral("<%1 indices>").arg(entry.second.size()) : FormatIndices(entry.second);
    }
    text += QLatin1Char('}');
    return text;
}

QString FormatFloats(const std::vector<float>& values, int indexLimit)
{
    if (indexLimit >= 0 && values.size() > static_cast<std::size_t>(indexLimit))
        return QStringLiteral("<%1 values>").arg(values.size());
    QStringList parts;
    parts.reserve(static_cast<int>(values.size()));
    for (const float value : values)
        parts.append(FormatFloat(value));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Keys that are all decimal numbers sort numerically, as handles do.
QStringList SortedKeys(const QVariantMap& map)
{
    QStringList keys = map.keys();
    bool allNumeric = true;
    for (const QString& key : keys) {
        bool ok = false;
        key.toULongLong(&ok);
        allNumeric = allNumeric && ok;
    }
    if (allNumeric)
        std::sort(keys.begin(), keys.end(),
                  [](const QString& a, const QString& b) { return a.toULongLong() < b.toULongLong(); });
    return keys;
}

} // namespace

// --- ElementMapValue ---

ElementMapValue::ElementMapValue() : m_map(EmptyMap()) {}

ElementMapValue::ElementMapValue(const ZD::ElementSelectionMap& map)
    : m_map(std::make_shared<const ZD::ElementSelectionMap>(map))
{
}

ElementMapValue::ElementMapValue(ZD::ElementSelectionMap&& map)
    : m_map(std::make_shared<const ZD::ElementSelectionMap>(std::move(map)))
{
}

std::size_t ElementMapValue::indexCount() const
{
    std::size_t count = 0;
    for (const auto& entry : *m_map)
        count += entry.second.size();
    return count;
}

QVariantMap ElementMapValue::toVariantMap() const
{
    QVariantMap result;
    for (const auto& entry : *m_map) {
        QVariantList indices;
        indices.reserve(static_cast<int>(entry.second.size()));
        for (const ZD::ElementIndex index : entry.second)
            indices.append(QVariant::fromValue<uint>(index));
        result.insert(QString::number(entry.first), indices);
    }
    return result;
}

// --- FloatVectorValue ---

FloatVectorValue::FloatVectorValue() : m_values(EmptyFloats()) {}

FloatVectorValue::FloatVectorValue(const std::vector<float>& values)
    : m_values(std::make_shared<const std::vector<float>>(values))
{
}

QVariantList FloatVectorValue::toVariantList() const
{
    QVariantList list;
    list.reserve(static_cast<int>(m_values->size()));
    for (const float value : *m_values)
        list.append(QVariant::fromValue(value));
    return list;
}

// --- Formatting ---

QString FormatValue(const QVariant& value, int indexLimit)
{
    if (!value.isValid())
        return QStringLiteral("null");
    const int type = value.userType();
    if (type == qMetaTypeId<ElementMapValue>())
        return FormatElementMap(value.value<ElementMapValue>(), indexLimit);
    if (type == qMetaTypeId<FloatVectorValue>())
        return FormatFloats(value.value<FloatVectorValue>().values(), indexLimit);
    switch (type) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
        return FormatFloat(value.toFloat());
    case QMetaType::Double:
        return FormatDouble(value.toDouble());
    case QMetaType::QString:
        return Quote(value.toString());
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        QStringList parts;
        parts.reserve(list.size());
        for (const QVariant& item : list)
            parts.append(FormatValue(item, indexLimit));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        QStringList parts;
        for (const QString& key : SortedKeys(map))
            parts.append(key + QStringLiteral(": ") + FormatValue(map.value(key), indexLimit));
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
        return value.toString();
    }
}

QString HostCall::ToLine(int indexLimit) const
{
    QStringList parts;
    parts.reserve(args.size());
    for (const QVariant& arg : args)
        parts.append(FormatValue(arg, indexLimit));
    return name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString HostCall::ToDetailedLine() const
{
    QString line = ToLine();
    if (result.isValid())
        line += QStringLiteral(" -> ") + FormatValue(result);
    if (out.isValid())
        line += QStringLiteral(" => ") + FormatValue(out);
    return line;
}

// --- Journal ---

QStringList Journal::lines() const
{
    QStringList result;
    result.reserve(static_cast<int>(m_calls.size()));
    for (const HostCall& call : m_calls)
        result.append(call.ToLine());
    return result;
}

QStringList Journal::names() const
{
    QStringList result;
    result.reserve(static_cast<int>(m_calls.size()));
    for (const HostCall& call : m_calls)
        result.append(call.name);
    return result;
}

void Journal::record(HostCall call)
{
    if (!m_enabled)
        return;
    m_calls.push_back(std::move(call));
    if (m_listener)
        m_listener(m_calls.back());
}

QJsonValue Journal::ToJsonValue(const QVariant& value)
{
    if (!value.isValid())
        return QJsonValue(QJsonValue::Null);
    const int type = value.userType();
    if (type == qMetaTypeId<ElementMapValue>()) {
        QJsonObject object;
        for (const auto& entry : value.value<ElementMapValue>().map()) {
            QJsonArray indices;
            for (const ZD::ElementIndex index : entry.second)
                indices.append(static_cast<qint64>(index));
            object.insert(QString::number(entry.first), indices);
        }
        return object;
    }
    if (type == qMetaTypeId<FloatVectorValue>()) {
        QJsonArray array;
        for (const float item : value.value<FloatVectorValue>().values())
            array.append(static_cast<double>(item));
        return array;
    }
    switch (type) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return static_cast<qint64>(value.toLongLong());
    case QMetaType::Float:
        return static_cast<double>(value.toFloat());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& item : value.toList())
            array.append(ToJsonValue(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), ToJsonValue(it.value()));
        return object;
    }
    default:
        return value.toString();
    }
}

QJsonObject Journal::ToJson(const HostCall& call)
{
    QJsonObject object;
    object.insert(QStringLiteral("call"), call.name);
    QJsonArray args;
    for (const QVariant& arg : call.args)
        args.append(ToJsonValue(arg));
    object.insert(QStringLiteral("args"), args);
    if (call.result.isValid())
        object.insert(QStringLiteral("result"), ToJsonValue(call.result));
    if (call.out.isValid())
        object.insert(QStringLiteral("out"), ToJsonValue(call.out));
    return object;
}

} // namespace sim
