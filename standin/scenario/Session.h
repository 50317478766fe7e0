#pragma once

#include "standin/scenario/SceneDocument.h"
#include "standin/simhost/SimulatedHost.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

namespace standin {

// The trace of a run as JSON Lines: host calls, dumps and a final error, in order. Each line remembers the
// scenario step it came from (0: before the first step), so that a difference can name the step.
class Trace {
public:
    struct Line {
        QByteArray text;
        int step = 0;
    };

    void AddCall(const sim::HostCall& call);
    void AddDump(const QString& label, const QJsonObject& state);
    void AddError(const QString& message, int step, const QString& kind);
    void SetStep(int step) { m_step = step; }

    const QVector<Line>& Lines() const { return m_lines; }
    // Writes all lines at once (a temporary file renamed into place), so a trace is never half-written.
    bool Write(const QString& path, QString& error) const;

    // {"call": ..., "args": ..., "result": ..., "out": ...} with the keys in this order.
    static QByteArray CallLine(const sim::HostCall& call);
    // Keys in the given order; the values' own objects are written with sorted keys.
    static QByteArray ObjectLine(const QVector<QPair<QString, QJsonValue>>& entries);

private:
    QVector<Line> m_lines;
    int m_step = 0;
};

// The stand-in host: the simulated host with its scene document, the host events a user or a scenario
// causes, and the trace. Every host call of the module is traced and announced through HostCalled.
class Session : public QObject {
    Q_OBJECT

    // Declared before host, which refers to it when the session has a host of its own.
    std::unique_ptr<sim::SimulatedHost> m_ownHost;

public:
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

signals:
    void HostCalled(const sim::HostCall& call);
    void EventNoted(const QString& description);
    void SceneReplaced();
    void Changed();

private:
    explicit Session(sim::SimulatedHost* sharedHost);

    bool m_detached = false;
};

QString DialogModeText(int mode);

} // namespace standin
