#pragma once

#include "host/KRResult.h"
#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CPluginInterface.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QTranslator;

namespace ZD {

class CAutoHideMeshSection;

// The object the host loads. It creates its one section and owns it until it hands it to the host through
// GetSectionList; from then on the host owns it and the object only watches it through a guarded pointer.
class Q_DECL_EXPORT CAutoHideMeshPlugin : public QObject, public CAbstractPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Korvane.Zendral.CPluginInterface/7.0")
    Q_INTERFACES(ZD::CAbstractPlugin)
public:
    CAutoHideMeshPlugin();
    ~CAutoHideMeshPlugin() override;

    KR::Result Initialize(const QString& first, const QString& second, CZendralInterface* host) override;
    KR::Result Finalize() override;
    KR::Result GetToolBarsList(QList<QToolBar*>& toolBars) override;
    KR::Result GetSectionList(QList<CSectionInterface*>& sections) override;
    KR::Result GetMenusList(QList<QMenu*>& menus) override;
    KR::Result GetDockWidgetList(QList<QDockWidget*>& docks) override;
    KR::Result GetContextList(QList<QAction*>& actions) override;
    ECompatibleApp GetCompatibleApps() override;

private:
    void OnPlayStateChanged();
    // The panel's texts in the host's language, from the resource file; none for English or a language
    // without a translation.
    void LoadTranslation();

    QPointer<CAutoHideMeshSection> m_section;
    // Whether m_section went to the host; until then it is this object's to delete.
    bool m_sectionHandedOut = false;
    // Installed while this object lives: an unloaded module leaves no translator behind.
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace ZD
