/*
 * Drives a simulated host and records the calls it journals as lines of JSON text. A session
 * listens to the host's journal: a call goes first into the trace, then out through signals. The
 * trace numbers its lines, ties them to the current step and keeps the latest in memory; once
 * Stream has opened a file, new lines go there as well. Finish must run at the end, since a file
 * with a given path takes its place only then. Detach or destruction cuts the session off from the
 * journal.
 */
#include "standin/scenario/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <iterator>
#include <utility>

namespace standin {

namespace {

QByteArray ValueText(const QJsonValue& value)
{
    // QJsonDocument writes arrays and objects only: wrap the value and take the brackets off.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The string a becomes ["a"], five characters; dropping the first and last leaves "a" with its
    // quotes.
    return text.mid(1, text.size() - 2);
}

} // namespace

QString DialogModeText(int mode)
{
    switch (mode) {
    case ZD::DM_None:
        return QStringLiteral("0 (none)");
    case ZD::DM_HideMeshEdit:
        return QStringLiteral("52 (hide-mesh edit)");
    case ZD::DM_NoSection53:
    case ZD::DM_NoSection54:
        return QStringLiteral("%1 (no section)").arg(mode);
    default:
        return QString::number(mode);
    }
}

// Builds the text by hand because QJsonObject sorts its keys, while a trace line must keep the
// order of entries. Keys go through ValueText too, so they are quoted and escaped.
QByteArray Trace::ObjectLine(const QVector<QPair<QString, QJsonValue>>& entries)
{
    QByteArray line = "{";
    for (int i = 0; i < entries.size(); ++i) {
        if (i)
            line += ',';
        line += ValueText(entries[i].first);
        line += ':';
        line += ValueText(entries[i].second);
    }
    line += '}';
    return line;
}

QByteArray Trace::CallLine(const sim::HostCall& call)
{
    const QJsonObject json = sim::Journal::ToJson(call);
    QVector<QPair<QString, QJsonValue>> entries;
    // Fixes the order of the main keys and leaves out those the journal did not set.
    for (const char* key : {"call", "args", "result", "out"}) {
        const QString name = QLatin1String(key);
        if (json.contains(name))
            entries.append({name, json.value(name)});
    }
    // Anything the journal adds beyond these keeps its place after them.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != QLatin1String("call") && it.key() != QLatin1String("args") &&
            it.key() != QLatin1String("result") && it.key() != QLatin1String("out"))
            entries.append({it.key(), it.value()});
    }
    return ObjectLine(entries);
}

Trace::Trace() = default;

Trace::~Trace() = default;

void Trace::Add(QByteArray text, int step)
{
    if (m_stepStarts.empty() || m_stepStarts.back().second != step)
        m_stepStarts.emplace_back(m_count, step);
    ++m_count;
    // Writing has to come before the push below, which moves the text away.
    if (m_file)
        WriteLine(text);
    m_recent.push_back({std::move(text), step});
    // Only the kept text is bounded; m_count goes on counting dropped lines, so line indexes stay
    // stable.
    if (m_recent.size() > kKeptLines)
        m_recent.pop_front();
}

void Trace::AddCall(const sim::HostCall& call)
{
    Add(CallLine(call), m_step);
}

void Trace::AddDump(const QString& label, const QJsonObject& state)
{
    Add(ObjectLine({{QStringLiteral("dump"), label}, {QStringLiteral("state"), state}}), m_step);
}

// Files the line under the step passed in, not under m_step. A step of 0 or less stands for no
// step and leaves out both "step" and "do".
void Trace::AddError(const QString& message, int step, const QString& kind)
{
    QVector<QPair<QString, QJsonValue>> entries{{QStringLiteral("error"), message}};
    if (step > 0) {
        entries.append({QStringLiteral("step"), step});
        entries.append({QStringLiteral("do"), kind});
    }
    Add(ObjectLine(entries), step);
}

void Trace::SetStep(int step)
{
    m_step = step;
    // Flushing at each step change pushes out the lines buffered so far and brings a write failure
    // to light here rather than in Finish.
    if (m_file && !m_file->flush())
        Fail(m_file->errorString());
}

int Trace::StepOfLine(qint64 index) const
{
    const auto after = std::upper_bound(m_stepStarts.begin(), m_stepStarts.end(), index,
                                        [](qint64 line, const std::pair<qint64, int>& start) { return line < start.first; });
    return after == m_stepStarts.begin() ? 0 : std::prev(after)->second;
}

// Keeps the first reason, which Finish reports later. Clearing m_file stops further writing, while
// Add goes on keeping lines in memory.
void Trace::Fail(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("cannot write the trace %1: %2")
                      .arg(m_path.isEmpty() ? QStringLiteral("(a temporary file)") : m_path, reason);
    m_file = nullptr;
}

void Trace::Stream(const QString& path)
{
    m_path = path;
    if (path.isEmpty()) {
        m_unnamed = std::make_unique<QTemporaryFile>();
        m_file = m_unnamed.get();
    } else {
        m_named = std::make_unique<QSaveFile>(path);
        m_file = m_named.get();
    }
    if (!m_file->open(QIODevice::WriteOnly))
        return Fail(m_file->errorString());
    // Lines added before streaming are copied from m_recent, so the file could not be complete if
    // some had already been dropped.
    if (m_count > static_cast<qint64>(m_recent.size()))
        return Fail(QStringLiteral("its first lines are no longer kept"));
    for (const Line& line : m_recent)
        WriteLine(line.text);
}

void Trace::WriteLine(const QByteArray& text)
{
    if (m_file->write(text) != text.size() || !m_file->putChar('\n'))
        Fail(m_file->errorString());
}

bool Trace::Finish(QString& error)
{
    if (m_file) {
        // QSaveFile writes to a temporary file and puts it at the path on commit, so after an
        // earlier failure nothing replaces what was there. The unnamed file is only flushed and
        // stays readable through FilePath while the trace lives.
        const bool written = m_file == m_named.get() ? m_named->commit() : m_file->flush();
        if (!written)
            Fail(m_file->errorString());
        m_file = nullptr;
    }
    error = m_error;
    return m_error.isEmpty();
}

QString Trace::FilePath() const
{
    return m_unnamed ? m_unnamed->fileName() : m_path;
}

Session::Session() : Session(nullptr) {}

Session::Session(sim::SimulatedHost& sharedHost) : Session(&sharedHost) {}

// host is bound by reading m_ownHost, so m_ownHost must be declared before it in the class.
Session::Session(sim::SimulatedHost* sharedHost)
    : m_ownHost(sharedHost ? nullptr : std::make_unique<sim::SimulatedHost>()),
      host(sharedHost ? *sharedHost : *m_ownHost)
{
    // No one reads a host of the session's own but through the session.
    if (m_ownHost)
        host.journal().setLimit(kKeptCalls);
    // The trace gets the line before the signals go out, so slots already find it there. The
    // lambda holds this, which is why it must be removed before the session dies.
    host.journal().setListener([this](const sim::HostCall& call) {
        if (m_detached)
            return;
        trace.AddCall(call);
        emit HostCalled(call);
        emit Changed();
    });
}

// A shared host can outlive the session and would otherwise call into a destroyed object.
Session::~Session()
{
    host.journal().setListener({});
}

void Session::Detach()
{
    m_detached = true;
    host.journal().setListener({});
}

// The first non-empty reason stands; later ones are ignored.
void Session::End(const QString& reason)
{
    if (m_endReason.isEmpty())
        m_endReason = reason;
}

// The note goes out before the host acts, so it precedes any calls journaled as a result.
// SetCurrentAvatar does it the other way round.
void Session::SelectObject(ZD::ObjectHandle handle)
{
    emit EventNoted(QStringLiteral("host: object selection changed to %1").arg(ObjectLabel(host.scene, handle)));
    host.SelectObject(handle);
    emit Changed();
}

void Session::SetCurrentAvatar(ZD::ObjectHandle handle)
{
    host.SetCurrentAvatar(handle);
    emit EventNoted(QStringLiteral("host: current avatar is now %1").arg(ObjectLabel(host.scene, handle)));
    emit Changed();
}

void Session::AnnounceDialogMode(ZD::EDialogMode mode)
{
    emit EventNoted(QStringLiteral("host: dialog mode changed to %1").arg(DialogModeText(mode)));
    host.AnnounceDialogMode(mode);
    emit Changed();
}

void Session::LoadFile(ZD::EFileType type)
{
    emit EventNoted(QStringLiteral("host: file loaded (type %1)").arg(static_cast<int>(type)));
    host.LoadFile(type);
    emit Changed();
}

void Session::Play()
{
    emit EventNoted(QStringLiteral("host: playback started"));
    host.Play();
    emit Changed();
}

void Session::Stop()
{
    emit EventNoted(QStringLiteral("host: playback stopped"));
    host.Stop();
    emit Changed();
}

void Session::ReplaceScene(SceneDocument replacement)
{
    // The old document is gone from here on, so pointers obtained from its Layout must not be used
    // afterwards. ApplyScene gets the member, as replacement has been moved from.
    document = std::move(replacement);
    ApplyScene(host, document);
    emit SceneReplaced();
    emit Changed();
}

// The scene is put in place before the load is announced, so the host handles the load with the
// new objects. The source is read from document for the same reason as in ReplaceScene.
void Session::OpenScene(SceneDocument replacement, ZD::EFileType type)
{
    ReplaceScene(std::move(replacement));
    emit EventNoted(QStringLiteral("host: scene %1 opened").arg(document.source));
    LoadFile(type);
}

void Session::NoteChange(const QString& description)
{
    emit EventNoted(description);
    emit Changed();
}

} // namespace standin
