#include "plugin/CAutoHideMeshPlugin.h"

#include "host/CZendralInterface.h"
#include "host/sdk/CEventSender.h"
#include "section/CAutoHideMeshSection.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <new>

namespace ZD {

namespace {
const QString kResourceFileName = QStringLiteral("TQAutoHideMesh.rcc");
const QString kTranslationFolder = QStringLiteral(":/plugin/TQAutoHideMesh/translations");
constexpr ECompatibleApp kCompatibleApps = static_cast<ECompatibleApp>(0x1800000);
} // namespace

CAutoHideMeshPlugin::CAutoHideMeshPlugin() = default;

// The section is the host's once handed out: then only the guarded pointer goes. A section the host never
// asked for has no other owner.
CAutoHideMeshPlugin::~CAutoHideMeshPlugin()
{
    if (!m_sectionHandedOut)
        delete m_section.data();
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

// Before the section is built, so its form and its texts come in the host's language. QLocale() follows the
// host's: its default, else the system's UI languages.
void CAutoHideMeshPlugin::LoadTranslation()
{
    if (m_translator)
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(), QStringLiteral("TQAutoHideMesh"), QStringLiteral("_"), kTranslationFolder))
        return;
    if (QCoreApplication::installTranslator(translator.get()))
        m_translator = std::move(translator);
}

KR::Result CAutoHideMeshPlugin::Initialize(const QString& first, const QString& second, CZendralInterface* host)
{
    // Initialised once: while the section lives a second section would answer every host signal beside it.
    // Once the host has destroyed it, a new one may be built.
    if (!m_section.isNull())
        return KR::kNothingDone;

    const KR::Result registered = InitResource(first, kResourceFileName, second, host);
    if (registered.Failed())
        return registered;
    LoadTranslation();

    m_section = new (std::nothrow) CAutoHideMeshSection(nullptr);
    m_sectionHandedOut = false;
    if (m_section.isNull())
        return KR::kOutOfMemory;

    CZendralInterface* const kept = GetHostInterface();
    const KR::Result initialised = m_section->InitSection(second, kept);
    if (initialised.Failed())
        return initialised;

    // The context ends these connections with either the sender or this object. They outlive a section the
    // host destroys, so the section built after it must not connect them a second time.
    CEventSender* const sender = kept->GetEventSender();
    constexpr Qt::ConnectionType kOnce = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection);
    connect(sender, &CEventSender::Played, this, &CAutoHideMeshPlugin::OnPlayStateChanged, kOnce);
    connect(sender, &CEventSender::Stopped, this, &CAutoHideMeshPlugin::OnPlayStateChanged, kOnce);
    return KR::kOk;
}

KR::Result CAutoHideMeshPlugin::Finalize()
{
    return KR::kNothingDone;
}

KR::Result CAutoHideMeshPlugin::GetToolBarsList(QList<QToolBar*>&)
{
    return KR::kNothingDone;
}

KR::Result CAutoHideMeshPlugin::GetSectionList(QList<CSectionInterface*>& sections)
{
    CAutoHideMeshSection* const section = m_section.data();
    sections.append(section ? static_cast<CSectionInterface*>(section) : nullptr);
    if (section)
        m_sectionHandedOut = true;
    return KR::kOk;
}

KR::Result CAutoHideMeshPlugin::GetMenusList(QList<QMenu*>&)
{
    return KR::kNothingDone;
}

KR::Result CAutoHideMeshPlugin::GetDockWidgetList(QList<QDockWidget*>&)
{
    return KR::kNothingDone;
}

KR::Result CAutoHideMeshPlugin::GetContextList(QList<QAction*>&)
{
    return KR::kNothingDone;
}

ECompatibleApp CAutoHideMeshPlugin::GetCompatibleApps()
{
    return kCompatibleApps;
}

// Decides from the host's playback state alone, whichever signal arrived.
void CAutoHideMeshPlugin::OnPlayStateChanged()
{
    const bool playing = GetHostInterface()->GetSceneInterface()->IsPlaying();
    if (m_section.isNull())
        return;
    m_section->setEnabled(!playing);
}

} // namespace ZD
