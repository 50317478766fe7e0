#include "host/sdk/CAbstractPlugin.h"

#include "standin/sdk/LoadProblems.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <sys/stat.h>

#include <vector>

namespace ZD {

namespace {

// The resource file is missing, not a valid resource file, or its name is not a plain file name.
constexpr std::int32_t kResourceNotRegistered = static_cast<std::int32_t>(0x80000004u);

// The name must stay inside the folder: no separators and no "." or ".." of its own.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

std::uint64_t ReadBigEndian(const QByteArray& bytes, std::uint64_t offset, int width)
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<int>(offset) + i]);
    return value;
}

// Qt checks little more than the header of a binary resource file and then trusts its offsets, so a
// truncated or damaged file would be read past its end. Every node reachable from the root must lie
// inside the file, with its name and (for files) its data. Returns why the file is not sound, or nothing.
QString ResourceFileFault(const QByteArray& bytes)
{
    const std::uint64_t size = static_cast<std::uint64_t>(bytes.size());
    const QString damaged = QStringLiteral("is cut short or damaged: its index points outside its %1 bytes").arg(size);
    if (size == 0)
        return QStringLiteral("is empty");
    if (!bytes.startsWith("qres"))
        return QStringLiteral("is not a Qt binary resource file (it does not start with \"qres\")");
    if (size < 20)
        return QStringLiteral("is cut short: %1 bytes, less than the header of a resource file").arg(size);
    const std::uint64_t version = ReadBigEndian(bytes, 4, 4);
    if (version < 1 || version > 3)
        return QStringLiteral("has a resource format version (%1) that Qt 5 does not read").arg(version);
    if (version >= 3 && size < 24)
        return QStringLiteral("is cut short: %1 bytes, less than the header of a resource file").arg(size);
    const std::uint64_t tree = ReadBigEndian(bytes, 8, 4);
    const std::uint64_t data = ReadBigEndian(bytes, 12, 4);
    const std::uint64_t names = ReadBigEndian(bytes, 16, 4);
    if (tree >= size || data >= size || names >= size)
        return damaged;
    const std::uint64_t entrySize = version >= 2 ? 22 : 14;
    const auto inside = [size](std::uint64_t offset, std::uint64_t length) {
        return offset <= size && length <= size - offset;
    };
    const std::uint64_t nodeCount = (size - tree) / entrySize;
    if (nodeCount == 0)
        return damaged;

    std::vector<bool> visited(static_cast<std::size_t>(nodeCount), false);
    std::vector<std::uint64_t> pending{0};
    // In a sound file the children of the directories are disjoint ranges, so there are no more of
    // them than nodes; this also bounds the work on a hostile file.
    std::uint64_t childrenSeen = 0;
    while (!pending.empty()) {
        const std::uint64_t node = pending.back();
        pending.pop_back();
        if (node >= nodeCount)
            return damaged;
        if (visited[static_cast<std::size_t>(node)])
            continue;
        visited[static_cast<std::size_t>(node)] = true;
        const std::uint64_t at = tree + node * entrySize;
        if (node != 0) {
            const std::uint64_t name = names + ReadBigEndian(bytes, at, 4);
            if (!inside(name, 6) || !inside(name + 6, 2 * ReadBigEndian(bytes, name, 2)))
                return damaged;
        }
        const std::uint64_t flags = ReadBigEndian(bytes, at + 4, 2);
        if (flags & 0x02) {
            const std::uint64_t childCount = ReadBigEndian(bytes, at + 6, 4);
            const std::uint64_t firstChild = ReadBigEndian(bytes, at + 10, 4);
            if (firstChild > nodeCount || childCount > nodeCount - firstChild)
                return damaged;
            childrenSeen += childCount;
            if (childrenSeen > nodeCount)
                return damaged;
            for (std::uint64_t child = firstChild; child < firstChild + childCount; ++child)
                pending.push_back(child);
        } else {
            const std::uint64_t blob = data + ReadBigEndian(bytes, at + 10, 4);
            if (!inside(blob, 4) || !inside(blob + 4, ReadBigEndian(bytes, blob, 4)))
                return damaged;
        }
    }
    return QString();
}

// What stands at a path that is not a plain file, as a message names it after the path.
QString NotAFile(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("is missing");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("is a folder, not a file");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("is a FIFO (named pipe), not a file");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("is a device, not a file");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("is a socket, not a file");
    return QStringLiteral("is not a plain file");
}

QString ResourcePath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

CCoreBase::~CCoreBase() = default;

CAbstractPlugin::CAbstractPlugin() = default;

CAbstractPlugin::~CAbstractPlugin()
{
    if (!m_registeredResource.isEmpty())
        QResource::unregisterResource(m_registeredResource);
}

ECompatibleApp CAbstractPlugin::GetCurrentApp()
{
    return m_currentApp;
}

void CAbstractPlugin::SetCurrentApp(ECompatibleApp app)
{
    m_currentApp = app;
}

KR::Result CAbstractPlugin::RestoreLayout()
{
    return KR::kNothingDone;
}

// A failure changes nothing: an earlier registration and host interface stay as they were.
// A repeated success replaces the earlier registration, so repeated initialisation registers the file once.
KR::Result CAbstractPlugin::InitResource(const QString& folder, const QString& rccName, const QString& second,
                                         CZendralInterface* host)
{
    Q_UNUSED(second);
    const auto refuse = [](const QString& path, const QString& reason) {
        loadproblems::Report(loadproblems::Kind::ResourceFile, path, reason);
        return kResourceNotRegistered;
    };
    if (!IsPlainFileName(rccName))
        return refuse(rccName, QStringLiteral("is not a plain file name"));
    const QString path = ResourcePath(folder, rccName);
    QFile file(path);
    // Only a plain file is opened: a FIFO would block, a device would never end.
    if (!QFileInfo(path).isFile())
        return refuse(path, NotAFile(path));
    if (!file.open(QIODevice::ReadOnly))
        return refuse(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    const QString fault = ResourceFileFault(file.readAll());
    file.close();
    if (!fault.isEmpty())
        return refuse(path, fault);
    if (!QResource::registerResource(path))
        return refuse(path, QStringLiteral("is refused by Qt's resource system"));
    if (!m_registeredResource.isEmpty())
        QResource::unregisterResource(m_registeredResource);
    m_registeredResource = path;
    m_hostInterface = host;
    return KR::kOk;
}

CZendralInterface* CAbstractPlugin::GetHostInterface() const
{
    return m_hostInterface;
}

} // namespace ZD
