#include "standin/scenario/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <utility>

namespace standin {

namespace {

QByteArray ValueText(const QJsonValue& value)
{
    // QJsonDocument writes arrays and objects only: wrap the value and take the brackets off.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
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

void Trace::AddCall(const sim::HostCall& call)
{
    m_lines.append({CallLine(call), m_step});
}

void Trace::AddDump(const QString& label, const QJsonObject& state)
{
    m_lines.append({ObjectLine({{QStringLiteral("dump"), label}, {QStringLiteral("state"), state}}), m_step});
}

void Trace::AddError(const QString& message, int step, const QString& kind)
{
    QVector<QPair<QString, QJsonValue>> entries{{QStringLiteral("error"), message}};
    if (step > 0) {
        entries.append({QStringLiteral("step"), step});
        entries.append({QStringLiteral("do"), kind});
    }
    m_lines.append({ObjectLine(entries), step});
}

bool Trace::Write(const QString& path, QString& error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write the trace %1: %2").arg(path, file.errorString());
        return false;
    }
    for (const Line& line : m_lines) {
        file.write(line.text);
        file.write("\n");
    }
    if (!file.commit()) {
        error = QStringLiteral("cannot write the trace %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

Session::Session() : Session(nullptr) {}

Session::Session(sim::SimulatedHost& sharedHost) : Session(&sharedHost) {}

Session::Session(sim::SimulatedHost* sharedHost)
    : m_ownHost(sharedHost ? nullptr : std::make_unique<sim::SimulatedHost>()),
      host(sharedHost ? *sharedHost : *m_ownHost)
{
    host.journal().setListener([this](const sim::HostCall& call) {
        if (m_detached)
            return;
        trace.AddCall(call);
        emit HostCalled(call);
        emit Changed();
    });
}

Session::~Session()
{
    host.journal().setListener({});
}

void Session::Detach()
{
    m_detached = true;
    host.journal().setListener({});
}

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
    document = std::move(replacement);
    ApplyScene(host, document);
    emit SceneReplaced();
    emit Changed();
}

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
