/*
 * Takes a Qt plug-in through its whole life: Load checks and loads the library and gets its root
 * object, Start initialises it and picks its section widget, and Shutdown takes everything down in
 * reverse. Load has to succeed before Start, which refuses to run without a plug-in object.
 * Failures come back as false with a message for the user. The section and the root object are
 * held in QPointers, so Shutdown can tell whether somebody else has already deleted them.
 */
#include "standin/app/ModuleHost.h"

#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CSectionInterface.h"
#include "standin/sdk/LoadProblems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QWidget>

namespace standin {

QString ResultText(KR::Result result)
{
    // Eight hex digits padded with zeros, so a code of 10 reads 0x0000000a.
    return QStringLiteral("0x%1").arg(static_cast<quint32>(result.code), 8, 16, QLatin1Char('0'));
}

ModuleHost::~ModuleHost()
{
    Shutdown();
}

bool ModuleHost::Load(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("no module at %1 (build it, or name it with --plugin)").arg(path);
        return false;
    }
    if (info.isDir()) {
        error = QStringLiteral("%1 is a folder, not a module: name the module's file, e.g. %2")
                    .arg(path, QDir(path).filePath(QStringLiteral("TQAutoHideMesh.so")));
        return false;
    }
    // The absolute name ties the loader to this very file instead of a search through Qt's plug-in
    // folders, and Start derives the module's folder from it.
    m_loader.setFileName(info.absoluteFilePath());
    // The metadata is read without running any of the module's code.
    const QString iid = m_loader.metaData().value(QStringLiteral("IID")).toString();
    if (iid != QLatin1String(kInterfaceId)) {
        error = iid.isEmpty() ? QStringLiteral("%1 is not a Qt plug-in: %2").arg(path, m_loader.errorString())
                              : QStringLiteral("%1 has the interface id \"%2\", not \"%3\"")
                                    .arg(path, iid, QLatin1String(kInterfaceId));
        return false;
    }
    if (!m_loader.load()) {
        error = QStringLiteral("the module %1 did not load: %2").arg(path, m_loader.errorString());
        return false;
    }
    m_instance = m_loader.instance();
    // On a failed cast the library stays loaded and the instance stays held; Shutdown still
    // deletes the one and unloads the other, but has no plug-in to finalise.
    m_plugin = qobject_cast<ZD::CAbstractPlugin*>(m_instance.data());
    if (!m_plugin) {
        error = QStringLiteral("the module's instance is not a ZD::CAbstractPlugin");
        return false;
    }
    return true;
}

bool ModuleHost::Start(const QString& dataFolder, ZD::CZendralInterface* host, QString& error)
{
    if (!m_plugin) {
        error = QStringLiteral("no module loaded");
        return false;
    }
    const QString folder = QFileInfo(m_loader.fileName()).absolutePath();
    const QString resources = QDir(folder).filePath(QLatin1String(kResourceFile));
    ZD::loadproblems::Take();
    const KR::Result result = m_plugin->Initialize(folder, dataFolder, host);
    // The SDK answers with codes only; it keeps the reasons for the host to tell.
    QString resourceProblem;
    // Only the first problem of each kind is kept. A resource file problem is used just to explain
    // a failed Initialize, while a form problem does not fail the start and waits in
    // FormProblem(). A form path beginning with a colon lies inside the Qt resource file, so that
    // message names the resource file too.
    for (const ZD::loadproblems::Problem& problem : ZD::loadproblems::Take()) {
        if (problem.kind == ZD::loadproblems::Kind::ResourceFile && resourceProblem.isEmpty())
            resourceProblem = QStringLiteral("the module's resource file %1 %2")
                                  .arg(problem.path, problem.reason == QLatin1String("is missing")
                                                         ? QStringLiteral("is missing beside it")
                                                         : problem.reason);
        if (problem.kind == ZD::loadproblems::Kind::Form && m_formProblem.isEmpty())
            m_formProblem = problem.path.startsWith(QLatin1Char(':'))
                                ? QStringLiteral("the module's form %1 in its resource file %2 %3")
                                      .arg(problem.path, resources, problem.reason)
                                : QStringLiteral("the module's form %1 %2").arg(problem.path, problem.reason);
    }
    if (result.Failed()) {
        // The module registers its resource file from its own folder first; without it nothing else can start.
        error = resourceProblem.isEmpty()
                    ? QStringLiteral("Initialize returned %1").arg(ResultText(result))
                    : QStringLiteral("%1 (Initialize returned %2)").arg(resourceProblem, ResultText(result));
        return false;
    }
    QList<ZD::CSectionInterface*> sections;
    m_plugin->GetSectionList(sections);
    // The first entry with a widget wins; null entries and entries without a widget are passed
    // over, and later sections are ignored.
    for (ZD::CSectionInterface* entry : sections) {
        if (entry && entry->GetSectionWidget()) {
            m_sectionInterface = entry;
            m_section = entry->GetSectionWidget();
            break;
        }
    }
    if (!m_section) {
        error = QStringLiteral("the module handed out no section");
        return false;
    }
    return true;
}

// May run more than once, as the destructor calls it again: each step checks or clears its own
// state first. Finalize also runs when Start failed, as long as Load found the plug-in.
void ModuleHost::Shutdown()
{
    if (m_plugin && !m_finalized) {
        m_plugin->Finalize();
        m_finalized = true;
    }
    // The section is the host's once handed out; it goes before the plug-in object.
    if (m_section)
        delete m_section.data();
    m_sectionInterface = nullptr;
    // Carries out pending deleteLater() calls now, here and again after the instance is gone,
    // because destructors whose code lies in the module must run before the library is unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_instance)
        delete m_instance.data();
    m_plugin = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_loader.isLoaded())
        m_loader.unload();
}

} // namespace standin
