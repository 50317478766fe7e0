/*
 * Turns recorded host calls into text and JSON and keeps them in order. A call enters through
 * record, which stores it, shows it to the listener and then drops old calls when a limit is set.
 * Text rendering goes through one Writer, which counts characters and notes a cut, while
 * WriteValue picks the form by the type in the QVariant and recurses into lists and maps.
 * ToJsonValue makes the same choice by type for JSON, without any length or index limit. Large
 * maps and float vectors sit behind shared pointers to constant data, so copying a recorded call
 * does not copy them.
 */
#include "standin/simhost/Journal.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

// Runs during static initialisation through Q_CONSTRUCTOR_FUNCTION, so conversions and comparison
// work before the first call is recorded. The converters are what make toMap() and toList() work
// on the two custom types. The comparators let QVariant == look at the contents, which Qt 5 does
// not do by itself for custom types.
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
    // One empty map serves every default-constructed value. It keeps the pointer non-null, which
    // map() relies on because it dereferences without a check.
    static const auto empty = std::make_shared<const ZD::ElementSelectionMap>();
    return empty;
}

const std::shared_ptr<const std::vector<float>>& EmptyFloats()
{
    static const auto empty = std::make_shared<const std::vector<float>>();
    return empty;
}

// Nine significant digits are enough to read the same float back: 0.1f becomes 0.100000001, so two
// different floats never render alike.
QString FormatFloat(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return QString::fromLatin1(buffer);
}

// A double needs seventeen significant digits for the same guarantee, so 0.1 becomes
// 0.10000000000000001.
QString FormatDouble(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return QString::fromLatin1(buffer);
}

// Collects a rendering up to a length: what goes beyond it is left out (and never formatted), and the text
// notes that it was cut. A negative length: no limit.
class Writer {
public:
    Writer(QString& out, int limit) : m_out(out), m_limit(limit) {}

    // Being full is not yet being cut: a text that ends exactly at the limit is complete. Only an
    // attempt to add more sets the cut flag, which is why callers that stop early still add one
    // character.
    bool Full() const { return m_limit >= 0 && m_out.size() >= m_limit; }
    bool Cut() const { return m_cut; }
    void Add(const QString& text)
    {
        if (m_limit < 0) {
            m_out += text;
            return;
        }
        // With a limit of 10 and 8 characters written, room is 2: a text of 5 characters adds its
        // first 2 and sets the flag. The clamp to 0 matters because QString::left returns the
        // whole string for a negative length.
        const int room = m_limit - m_out.size();
        if (text.size() > room)
            m_cut = true;
        m_out += room >= text.size() ? text : text.left(std::max(0, room));
    }
    void Add(QChar c)
    {
        if (Full()) {
            m_cut = true;
            return;
        }
        m_out += c;
    }
    void Add(QLatin1String text) { Add(QString(text)); }

private:
    QString& m_out;
    int m_limit;
    bool m_cut = false;
};

void WriteQuoted(Writer& w, const QString& text)
{
    w.Add(QLatin1Char('"'));
    for (const QChar c : text) {
        if (w.Full()) {
            w.Add(c); // notes the cut
            return;
        }
        // Quotes and backslashes get a backslash in front, so a quote inside a name cannot be
        // taken for the end of the string.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            w.Add(QLatin1Char('\\'));
        w.Add(c);
    }
    w.Add(QLatin1Char('"'));
}

// Items with ", " between them, until the writer is full.
template <typename Range, typename WriteItem>
void WriteItems(Writer& w, const Range& items, WriteItem writeItem)
{
    bool first = true;
    for (const auto& item : items) {
        // Checked before writeItem, so a list of millions of items stops being formatted soon
        // after the limit is reached. The space is never stored, since the writer is full here.
        // When the items run out just as the writer fills, the caller's closing bracket notes the
        // cut instead.
        if (w.Full()) {
            w.Add(QLatin1Char(' ')); // notes the cut
            return;
        }
        if (!first)
            w.Add(QLatin1String(", "));
        first = false;
        writeItem(item);
    }
}

void WriteIndices(Writer& w, const ZD::ElementIndexSet& set)
{
    w.Add(QLatin1Char('['));
    WriteItems(w, set, [&w](ZD::ElementIndex index) { w.Add(QString::number(index)); });
    w.Add(QLatin1Char(']'));
}

void WriteElementMap(Writer& w, const ElementMapValue& value, int indexLimit)
{
    // The total over all objects decides, not the size of one set. With a limit of 1000, two
    // objects with 600 indices each give {7: <600 indices>, 9: <600 indices>}, while exactly 1000
    // in total are written out. A negative limit skips the count altogether.
    const bool summarise = indexLimit >= 0 && value.indexCount() > static_cast<std::size_t>(indexLimit);
    w.Add(QLatin1Char('{'));
    WriteItems(w, value.map(), [&](const auto& entry) {
        w.Add(QString::number(entry.first) + QStringLiteral(": "));
        if (summarise)
            w.Add(QStringLiteral("<%1 indices>").arg(entry.second.size()));
        else
            WriteIndices(w, entry.second);
    });
    w.Add(QLatin1Char('}'));
}

void WriteFloats(Writer& w, const std::vector<float>& values, int indexLimit)
{
    if (indexLimit >= 0 && values.size() > static_cast<std::size_t>(indexLimit)) {
        w.Add(QStringLiteral("<%1 values>").arg(values.size()));
        return;
    }
    w.Add(QLatin1Char('['));
    WriteItems(w, values, [&w](float value) { w.Add(FormatFloat(value)); });
    w.Add(QLatin1Char(']'));
}

// Keys that are all decimal numbers sort numerically, as handles do.
QStringList SortedKeys(const QVariantMap& map)
{
    // A QVariantMap orders its keys as strings, which puts "10" before "9". A single key that is
    // not a number keeps that string order for all of them.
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

// Takes over the caller's map instead of copying it; from here on it is constant, which lets
// copies share it.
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

// This is what QVariant::toMap() runs for a recorded map. It builds a QVariant for each index, so
// on a large pick it costs far more than reading map() directly.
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

namespace {

// Handles one value of any recorded type. The index limit is passed down unchanged to nested
// values, but it shortens only the two custom types; a plain QVariantList is written in full
// however long it is.
void WriteValue(Writer& w, const QVariant& value, int indexLimit)
{
    if (!value.isValid()) {
        w.Add(QLatin1String("null"));
        return;
    }
    // The ids of the custom types are assigned at run time and cannot be case labels, so they are
    // compared before the switch.
    const int type = value.userType();
    if (type == qMetaTypeId<ElementMapValue>()) {
        WriteElementMap(w, value.value<ElementMapValue>(), indexLimit);
        return;
    }
    if (type == qMetaTypeId<FloatVectorValue>()) {
        WriteFloats(w, value.value<FloatVectorValue>().values(), indexLimit);
        return;
    }
    switch (type) {
    case QMetaType::Bool:
        w.Add(value.toBool() ? QLatin1String("true") : QLatin1String("false"));
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        w.Add(QString::number(value.toLongLong()));
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        w.Add(QString::number(value.toULongLong()));
        return;
    case QMetaType::Float:
        w.Add(FormatFloat(value.toFloat()));
        return;
    case QMetaType::Double:
        w.Add(FormatDouble(value.toDouble()));
        return;
    case QMetaType::QString:
        WriteQuoted(w, value.toString());
        return;
    case QMetaType::QVariantList: {
        w.Add(QLatin1Char('['));
        WriteItems(w, value.toList(), [&](const QVariant& item) { WriteValue(w, item, indexLimit); });
        w.Add(QLatin1Char(']'));
        return;
    }
    case QMetaType::QVariantMap: {
        // Kept in a local because the keys are sorted separately and each value is then looked up
        // by its key.
        const QVariantMap map = value.toMap();
        w.Add(QLatin1Char('{'));
        WriteItems(w, SortedKeys(map), [&](const QString& key) {
            w.Add(key + QStringLiteral(": "));
            WriteValue(w, map.value(key), indexLimit);
        });
        w.Add(QLatin1Char('}'));
        return;
    }
    // Other types show whatever their string conversion gives, which is an empty text when Qt has
    // none.
    default:
        w.Add(value.toString());
    }
}

void WriteCall(Writer& w, const HostCall& call, int indexLimit)
{
    w.Add(call.name);
    w.Add(QLatin1Char('('));
    WriteItems(w, call.args, [&](const QVariant& arg) { WriteValue(w, arg, indexLimit); });
    w.Add(QLatin1Char(')'));
}

} // namespace

QString FormatValue(const QVariant& value, int indexLimit)
{
    QString text;
    Writer w(text, -1);
    WriteValue(w, value, indexLimit);
    return text;
}

QString HostCall::ToLine(int indexLimit) const
{
    QString line;
    Writer w(line, -1);
    WriteCall(w, *this, indexLimit);
    return line;
}

// The limit spans call, result and out-vector together, since all three go through the same
// writer. With a maximum of 10, GetCurrentAvatar(0) becomes GetCurrent followed by the note.
QString HostCall::ToDetailedLine(int maxLength) const
{
    QString line;
    Writer w(line, maxLength);
    WriteCall(w, *this, kLineIndexLimit);
    if (result.isValid()) {
        w.Add(QLatin1String(" -> "));
        WriteValue(w, result, kLineIndexLimit);
    }
    if (out.isValid()) {
        w.Add(QLatin1String(" => "));
        WriteValue(w, out, kLineIndexLimit);
    }
    // Appended to the string directly, because the full writer would drop it. A cut line is
    // therefore longer than maxLength by the length of the note.
    if (w.Cut())
        line += QStringLiteral("… (cut at %1 characters)").arg(maxLength);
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

// A new limit takes effect at once, but only on a journal that already holds twice as many calls:
// a limit of 100 leaves 150 recorded calls alone.
void Journal::setLimit(std::size_t limit)
{
    m_limit = limit;
    trim();
}

void Journal::trim()
{
    // The oldest go in batches, so a call costs one move of a kept call at most, on average.
    if (m_limit == 0 || m_calls.size() < 2 * m_limit)
        return;
    // With a limit of 100 the journal grows to 199 calls; the 200th removes the oldest 100 and
    // leaves the newest 100. The limit of 0 has returned above, so this never empties the journal.
    m_calls.erase(m_calls.begin(), m_calls.end() - static_cast<std::ptrdiff_t>(m_limit));
}

// The call is stored before the listener runs, so a listener that reads the journal finds the call
// in it. The listener gets a reference to the stored element, valid only until the vector changes;
// trimming waits until the listener has returned.
void Journal::record(HostCall call)
{
    if (!m_enabled)
        return;
    m_calls.push_back(std::move(call));
    if (m_listener)
        m_listener(m_calls.back());
    trim();
}

// Follows the type choice of WriteValue, but writes every index and every float, since the output
// is meant to be complete. An invalid value becomes null, which keeps its position in an argument
// list.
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
        // QJsonValue has no constructor for unsigned integers, so signed and unsigned ones share
        // the conversion to qint64.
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

// The arguments are always present, as an empty array for a call without any. A missing result or
// out key therefore means that the operation has none, whereas null inside the arguments is an
// invalid argument.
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
