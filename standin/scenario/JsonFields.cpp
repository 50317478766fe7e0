/*
 * Turns JSON into checked C++ values: a whole file into an object, and single fields into numbers,
 * handles, rectangles, cells, modifiers and element indices. Each reader tests the JSON type
 * first, then the range, and converts last, so that no cast meets a value its target cannot hold.
 * The whole-number readers other than ReadInteger rest on ReadWhole, and some of them replace its
 * error with a more exact one. Element indices go into an ElementCollector, which keeps them in a
 * plain list, folds duplicates when the list grows long, and hands over a set at the end.
 */
#include "standin/scenario/JsonFields.h"

#include "standin/input/Actions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standin {

namespace {

constexpr double kMaxHandle = 9007199254740992.0; // 2^53: the largest integer a JSON number keeps exactly

} // namespace

// The checks run from the cheapest to the dearest: open, file type, size, then reading and
// parsing. The object is assigned only after the last of them, so a refused file leaves the
// caller's object as it was.
bool ReadJsonFile(const QString& path, const QString& what, QJsonObject& object, QString& error)
{
    const QString shown = userinput::Elided(path);
    // Opened without waiting for a writer, so that a FIFO is refused by its type like any other non-file.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = QStringLiteral("cannot read %1 %2: %3").arg(what, shown, qt_error_string(errno));
        return false;
    }
    QFile file;
    // From here the QFile owns the descriptor and closes it when it goes out of scope, so the
    // later returns need no close of their own. Only when this open fails is the descriptor closed
    // by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        error = QStringLiteral("cannot read %1 %2: %3").arg(what, shown, file.errorString());
        return false;
    }
    // Asking the open descriptor, not the path, describes the very file that is read below, even
    // if the path is replaced in the meantime.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        error = QStringLiteral("cannot read %1 %2: %3").arg(what, shown, qt_error_string(errno));
        return false;
    }
    // Opening a folder for reading succeeds, so it has to be told apart here. It comes before the
    // general test to get a plainer message.
    if (S_ISDIR(status.st_mode)) {
        error = QStringLiteral("%1 %2 is a folder, not a file").arg(what, shown);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error =
            QStringLiteral("%1 %2 is not a regular file (a device, a FIFO or a socket is not read)").arg(what, shown);
        return false;
    }
    const QString tooLarge = QStringLiteral("%1 %2 is larger than %3 bytes, the most a scene or scenario file may hold")
                                 .arg(what, shown)
                                 .arg(kMaxJsonFileBytes);
    // The limit itself is allowed: 67108864 bytes pass and 67108865 are refused.
    if (status.st_size > kMaxJsonFileBytes) {
        error = tooLarge;
        return false;
    }
    // A file that grows while it is read is still read no further than the limit.
    const QByteArray bytes = file.read(kMaxJsonFileBytes + 1);
    // The read above asked for one byte more than the limit; getting that byte proves the file is
    // too large, whatever size was reported earlier.
    if (bytes.size() > kMaxJsonFileBytes) {
        error = tooLarge;
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1 %2 is not valid JSON: %3 at offset %4")
                    .arg(what, shown, parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    // An array at the top level, such as [1], is valid JSON and gets past the parser, so it is
    // refused separately.
    if (!json.isObject()) {
        error = QStringLiteral("%1 %2 is not a JSON object").arg(what, shown);
        return false;
    }
    object = json.object();
    return true;
}

// Whatever error held before is replaced. Readers rely on this to put a better message over the
// one a nested reader left. The constant false lets a caller refuse a value with a single return
// statement.
bool Fail(QString& error, const QString& where, const QString& message)
{
    error = where.isEmpty() ? message : where + QStringLiteral(": ") + message;
    return false;
}

// Stops at the first key that is not allowed. Only surplus keys are refused: an empty object
// passes, and a required key that is absent must be noticed by whoever reads it.
bool CheckKeys(const QJsonObject& object, const QStringList& allowed, const QString& where, QString& error)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key())) {
            Fail(error, where,
                 QStringLiteral("unknown key %1 (known: %2)").arg(userinput::Quoted(it.key()), allowed.join(", ")));
            return false;
        }
    }
    return true;
}

// A number passes if it equals its own floor, so 3 and 3.0 are accepted while 2.5 is refused. A
// negative maximum refuses every number, which ReadIndices uses for an object without elements. On
// failure out is not touched.
bool ReadWhole(const QJsonValue& value, double maximum, const QString& where, double& out, QString& error)
{
    const double number = value.toDouble(-1.0);
    if (!value.isDouble() || number < 0.0 || number > maximum || std::floor(number) != number) {
        // Fixed notation without decimals writes a large limit in full, such as 4294967295.
        Fail(error, where, QStringLiteral("expected a whole number from 0 to %1").arg(maximum, 0, 'f', 0));
        return false;
    }
    out = number;
    return true;
}

bool ReadInteger(const QJsonValue& value, const QString& where, int& out, QString& error)
{
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || number < INT_MIN || number > INT_MAX)
        return Fail(error, where, QStringLiteral("expected an integer from %1 to %2").arg(INT_MIN).arg(INT_MAX));
    // The range test above has to come first, since converting a double outside the range of int
    // is undefined. 2147483647 gets here, 2147483648 does not.
    out = static_cast<int>(number);
    return true;
}

bool ReadFloat(const QJsonValue& value, const QString& where, float& out, QString& error)
{
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || std::fabs(number) > FLT_MAX)
        return Fail(error, where, QStringLiteral("expected a number from %1 to %2").arg(-FLT_MAX).arg(FLT_MAX));
    // Only the range is guarded, not the precision: 0.1 becomes the float nearest to it.
    out = static_cast<float>(number);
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
    // A null is a deliberate "none", but an absent value is undefined, not null, so it falls
    // through to ReadWhole and is refused there.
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

// Absent and null differ here: without the key the caller's complete message is used with no place
// before it, while a key that holds null succeeds and gives 0.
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
    // Cleared only once the value is known to be an array. After a refused item, out holds the
    // handles read before it. Order and duplicates are kept: [5, null, 5] gives 5, 0, 5.
    out.clear();
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        ZD::ObjectHandle handle = 0;
        // Read without a place first: "<where>[i]" is spelt out only for the item that is refused.
        if (!ReadHandle(array[i], QString(), handle, error)) {
            ReadHandle(array[i], QStringLiteral("%1[%2]").arg(where).arg(i), handle, error);
            return false;
        }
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
    // The limit of 100000 on each number keeps the edges QRect derives well inside int: the
    // largest right edge is 100000 + 100000 - 1 = 199999.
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

// The edges of a QRect are inclusive, hence the <= in both loops. With 10 columns, the rectangle
// [2, 1, 3, 2] adds 12, 13, 14 and 22, 23, 24. The rectangle must lie within the grid, as a column
// past its end would count as a cell of the next row. The product is formed in 64 bits so that it
// does not wrap before the column is added.
void ElementCollector::AddRect(const QRect& rect, std::uint32_t columns)
{
    for (int row = rect.top(); row <= rect.bottom(); ++row) {
        for (int column = rect.left(); column <= rect.right(); ++column)
            Add(static_cast<ZD::ElementIndex>(static_cast<std::uint64_t>(row) * columns + column));
    }
}

// Sorting comes first because unique removes only neighbouring duplicates. The next fold is then
// due at no less than twice the distinct count, so at least as many additions lie between two
// folds as there are entries to sort again. For example, 600000 distinct indices move the mark to
// 1200000, while 10 leave it at 1048576.
void ElementCollector::Fold()
{
    if (!std::is_sorted(m_indices.begin(), m_indices.end()))
        std::sort(m_indices.begin(), m_indices.end());
    m_indices.erase(std::unique(m_indices.begin(), m_indices.end()), m_indices.end());
    m_foldAt = std::max(m_foldAt, 2 * m_indices.size());
}

ZD::ElementIndexSet ElementCollector::Take()
{
    ZD::ElementIndexSet set(std::move(m_indices));
    // A moved-from vector has no specified content; clearing it leaves the collector empty and
    // ready to gather again.
    m_indices.clear();
    return set;
}

bool ReadIndices(const QJsonValue& value, const QString& where, const ElementRange& range, ElementCollector& elements,
                 QString& error)
{
    if (!value.isArray()) {
        Fail(error, where, QStringLiteral("expected an array of element indices"));
        return false;
    }
    const QJsonArray array = value.toArray();
    // With a count of 0 this is -1, so any index is refused but an empty array still passes. With
    // kAnyIndex it is 4294967295.
    const double last = static_cast<double>(range.count) - 1;
    for (int i = 0; i < array.size(); ++i) {
        double index = 0;
        // Read without a place first: "<where>[i]" is spelt out only for the index that is refused.
        if (!ReadWhole(array[i], last, QString(), index, error)) {
            const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
            ReadWhole(array[i], last, at, index, error);
            // An object with a declared count gets a message that says so: for 6 elements,
            // "selected[2]: expected an element index from 0 to 5 (#2 has 6 elements)". Otherwise
            // the message from ReadWhole stands.
            if (range.count != ElementRange::kAnyIndex)
                Fail(error, at,
                     QStringLiteral("expected an element index from 0 to %1 (%2 has %3 elements)")
                         .arg(last, 0, 'f', 0)
                         .arg(range.owner)
                         .arg(range.count));
            return false;
        }
        elements.Add(static_cast<ZD::ElementIndex>(index));
    }
    return true;
}

bool ReadCell(const QJsonValue& value, const QString& where, QPoint& cell, QString& error)
{
    const QJsonArray array = value.toArray();
    double column = 0;
    double row = 0;
    // A value that is not an array gives an empty one, and the tests before the reads keep them
    // from going past its end. The single message below replaces whichever one ReadWhole set.
    if (!value.isArray() || array.size() != 2 || !ReadWhole(array[0], 4095, where, column, error) ||
        !ReadWhole(array[1], 4095, where, row, error))
        return Fail(error, where, QStringLiteral("expected [column, row], each a whole number from 0 to 4095"));
    cell = QPoint(static_cast<int>(column), static_cast<int>(row));
    return true;
}

bool ReadModifiers(const QJsonValue& value, const QString& where, Qt::KeyboardModifiers& modifiers, QString& error)
{
    // Reset first, so that an absent field means no keys held. A null is not absent and is refused
    // as not being an array.
    modifiers = Qt::NoModifier;
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return Fail(error, where, QStringLiteral("expected an array of keys (shift, ctrl)"));
    for (const QJsonValue entry : value.toArray()) {
        // Anything but a string gives an empty name here, so isString decides which wording the
        // error gets. Repeating a name does no harm, as its flag is simply set again.
        const QString name = entry.toString();
        if (entry.isString() && name == QLatin1String("shift"))
            modifiers |= Qt::ShiftModifier;
        else if (entry.isString() && name == QLatin1String("ctrl"))
            modifiers |= Qt::ControlModifier;
        else
            return Fail(error, where,
                        QStringLiteral("unknown modifier %1 (shift, ctrl)")
                            .arg(entry.isString() ? userinput::Quoted(name) : QStringLiteral("that is not a name")));
    }
    return true;
}

} // namespace standin
