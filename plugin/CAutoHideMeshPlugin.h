#pragma once

#include "host/KRResult.h"
#include "host/sdk/CAbstractPlugin.h"
#include "host/sdk/CPluginInterface.h"

#include <QObject>
#include <QPointer>

namespace ZD {

class CAutoHideMeshSection;

// The object the host loads. It owns no widgets: it watches its one section through a guarded
// pointer and hands it to the host, which owns it from then on.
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

    QPointer<CAutoHideMeshSection> m_section;
};

} // namespace ZD
