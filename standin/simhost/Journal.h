#pragma once

#include "host/ElementSelection.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace sim {

// An element selection map as recorded in the journal. The map is copied once and shared by every copy of
// the value, so recording a pick of millions of indices costs one copy.
// QVariant(...).toMap() gives {"<decimal handle>": QVariantList of uint}; QVariant == compares the maps.
class ElementMapValue {
public:
    ElementMapValue();
    explicit ElementMapValue(const ZD::ElementSelectionMap& map);
    explicit ElementMapValue(ZD::ElementSelectionMap&& map);

    const ZD::ElementSelectionMap& map() const { return *m_map; }
    // Total number of indices over all objects.
    std::size_t indexCount() const;
    QVariantMap toVariantMap() const;

    bool operator==(const ElementMapValue& other) const { return map() == other.map(); }
    bool operator!=(const ElementMapValue& other) const { return !(*this == other); }

private:
    std::shared_ptr<const ZD::ElementSelectionMap> m_map;
};

// A float vector of more than Journal::kCompactSize values as recorded in the journal (shared like
// ElementMapValue). QVariant(...).toList() gives the QVariantList of floats.
class FloatVectorValue {
public:
    FloatVectorValue();
    explicit FloatVectorValue(const std::vector<float>& values);

    const std::vector<float>& values() const { return *m_values; }
    QVariantList toVariantList() const;

    bool operator==(const FloatVectorValue& other) const { return values() == other.values(); }
    bool operator!=(const FloatVectorValue& other) const { return !(*this == other); }

private:
    std::shared_ptr<const std::vector<float>> m_values;
};

// One call of a host operation.
//   args:   the arguments as passed in; an out-vector with the content it had on entry.
//   result: the return value (KR::Result and EDialogMode as int, handles as quint64, bool, a wide string
//           as QString); invalid for operations without one.
//   out:    the content of the out-vector after the call; invalid for operations without one.
// Types inside the QVariants: handles quint64, names QString, flags bool, integers int, floats float
// (exactly the value passed), vectors QVariantList (handles quint64, names QString, floats float), the
// colour pointer a QVariantList of 4 floats (an invalid QVariant for a null pointer), an element selection
// map sim::ElementMapValue. A float vector of more than Journal::kCompactSize values is a
// sim::FloatVectorValue instead of a QVariantList (toList() converts it).
struct HostCall {
    QString name;
    QVariantList args;
    QVariant result;
    QVariant out;

    // Name(arg, arg, ...): integers and handles in decimal, bools true/false, strings double-quoted with \"
    // and \\ escaped, floats as printf "%.9g", vectors [a, b], maps {7: [0, 1, 2]}, an invalid value null.
    // Spaces only after commas and colons. A map with more than indexLimit indices in total renders each
    // set as <N indices>, a float vector of more than indexLimit values as <N values>; a negative limit
    // renders everything.
    QString ToLine(int indexLimit = kLineIndexLimit) const;
    // ToLine() followed by " -> result" and " => out" where there are such. With a maximum length, what lies
    // beyond it is neither formatted nor shown, and the line ends with a note that it was cut.
    QString ToDetailedLine(int maxLength = -1) const;

    static constexpr int kLineIndexLimit = 1000;
};

// Renders one recorded value the way ToLine renders arguments.
QString FormatValue(const QVariant& value, int indexLimit = HostCall::kLineIndexLimit);

// The ordered record of every host operation call (or, with a limit, of the most recent ones).
class Journal {
public:
    using Listener = std::function<void(const HostCall&)>;

    static constexpr int kCompactSize = 1000;

    // Every call since the last clear(), or with a limit the most recent: at least limit of them (all when
    // there are fewer), never twice as many.
    const std::vector<HostCall>& calls() const { return m_calls; }
    QStringList lines() const;
    // Only the names of the calls, in order.
    QStringList names() const;
    void clear() { m_calls.clear(); }
    std::size_t size() const { return m_calls.size(); }
    bool isEmpty() const { return m_calls.empty(); }

    // Not recording while disabled; the listener is not called either.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Called after every recorded call (one listener; an empty function removes it).
    void setListener(Listener listener) { m_listener = std::move(listener); }

    // Bounds the calls kept in memory when no one reads them all (a long run); 0 keeps every call. The
    // listener still sees every call.
    void setLimit(std::size_t limit);

    void record(HostCall call);

    // {"call": name, "args": [...], "result": ..., "out": ...}; "result" and "out" are left out when the
    // call has none. Handles are JSON integers (Qt 5 keeps JSON numbers as doubles, so handles above 2^53
    // lose their low bits), floats the doubles of the float values, maps objects from
    // the decimal handle to the index array, a null colour pointer JSON null.
    static QJsonObject ToJson(const HostCall& call);
    static QJsonValue ToJsonValue(const QVariant& value);

private:
    void trim();

    std::vector<HostCall> m_calls;
    Listener m_listener;
    bool m_enabled = true;
    std::size_t m_limit = 0;
};

} // namespace sim

Q_DECLARE_METATYPE(sim::ElementMapValue)
Q_DECLARE_METATYPE(sim::FloatVectorValue)
