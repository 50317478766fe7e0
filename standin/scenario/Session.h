#pragma once

#include "standin/scenario/SceneDocument.h"
#include "standin/simhost/SimulatedHost.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVector>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

class QFileDevice;
class QSaveFile;
class QTemporaryFile;

namespace standin {

// The trace of a run as JSON Lines: host calls, dumps and a final error, in order. Each line remembers the
// scenario step it came from (0: before the first step), so that a difference can name the step. Streamed,
// the lines go to the trace's file as they come; memory keeps only the most recent, so a run of any length
// costs the same memory.
class Trace {
public:
    struct Line {
        QByteArray text;
        int step = 0;
    };
    static constexpr std::size_t kKeptLines = 100;

    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // From now on every line, and the lines so far, go to a temporary file beside path that Finish renames
    // into place, so a trace is never half-written under its name. An empty path: a temporary file that goes
    // with the trace, there to be read back (FilePath). When the file cannot be made, Finish says why.
    void Stream(const QString& path);
    // Whether Stream was called (finished or not).
    bool HasStream() const { return m_named || m_unnamed; }

    void AddCall(const sim::HostCall& call);
    void AddDump(const QString& label, const QJsonObject& state);
    void AddError(const QString& message, int step, const QString& kind);
    // The lines that follow come from this step. What the steps before made is then in the streamed file.
    void SetStep(int step);

    // The most recent lines, at most kKeptLines of them.
    const std::deque<Line>& RecentLines() const { return m_recent; }
    qint64 LineCount() const { return m_count; }
    // The step the line (counted from 0) came from.
    int StepOfLine(qint64 index) const;

    // Writes what is left and renames the file into place; false with the reason when the file could not be
    // made or written. Later lines stay in memory only.
    bool Finish(QString& error);
    // The streamed file: the path given, or the temporary file's.
    QString FilePath() const;

    // {"call": ..., "args": ..., "result": ..., "out": ...} with the keys in this order.
    static QByteArray CallLine(const sim::HostCall& call);
    // Keys in the given order; the values' own objects are written with sorted keys.
    static QByteArray ObjectLine(const QVector<QPair<QString, QJsonValue>>& entries);

private:
    void Add(QByteArray text, int step);
    void WriteLine(const QByteArray& text);
    void Fail(const QString& reason);

    std::deque<Line> m_recent;
    qint64 m_count = 0;
    // The first line of each run of lines from one step, and that step.
    std::vector<std::pair<qint64, int>> m_stepStarts;
    int m_step = 0;

    QString m_path;
    std::unique_ptr<QSaveFile> m_named;
    std::unique_ptr<QTemporaryFile> m_unnamed;
    QFileDevice* m_file = nullptr; // the one of the two that takes lines
    QString m_error;
};

// The stand-in host: the simulated host with its scene document, the host events a user or a scenario
// causes, and the trace. Every host call of the module is traced and announced through HostCalled.
class Session : public QObject {
    Q_OBJECT

    // Declared before host, which refers to it when the session has a host of its own.
    std::unique_ptr<sim::SimulatedHost> m_ownHost;

public:
    // The calls a host of the session's own keeps in its journal: the trace and HostCalled have them all.
    static constexpr std::size_t kKeptCalls = 100;

    // With a simulated host of its own.
    Session();
    // On a simulated host that outlives the session (a test fixture's).
    explicit Session(sim::SimulatedHost& sharedHost);
    ~Session() override;

    sim::SimulatedHost& host;
    SceneDocument document;
    Trace trace;

    // Host events: what the host does on its own. Each is announced through EventNoted.
    void SelectObject(ZD::ObjectHandle handle);
    void SetCurrentAvatar(ZD::ObjectHandle handle);
    void AnnounceDialogMode(ZD::EDialogMode mode);
    void LoadFile(ZD::EFileType type);
    void Play();
    void Stop();
    // Replaces the scene (ApplyScene) without any signal; the replacement is moved in.
    void ReplaceScene(SceneDocument replacement);
    // Replaces the scene and emits FileLoaded (of that type), as opening a file does.
    void OpenScene(SceneDocument replacement, ZD::EFileType type = ZD::FT_Project);
    // A change made to the scene directly (answers, viewport picks): repaint and say so in the log.
    void NoteChange(const QString& description);

    // Stops tracing and announcing calls; used before the module is torn down.
    void Detach();

    // The run is to end (a signal from the terminal): a scenario stops before its next step, a wait at once.
    void End(const QString& reason);
    // Why the run is to end; empty while it goes on.
    const QString& EndReason() const { return m_endReason; }

signals:
    void HostCalled(const sim::HostCall& call);
    void EventNoted(const QString& description);
    void SceneReplaced();
    void Changed();

private:
    explicit Session(sim::SimulatedHost* sharedHost);

    bool m_detached = false;
    QString m_endReason;
};

QString DialogModeText(int mode);

} // namespace standin
