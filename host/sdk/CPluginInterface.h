#pragma once

#include "host/KRResult.h"
#include "host/ZDTypes.h"

#include <QList>
#include <QString>

class QToolBar;
class QMenu;
class QDockWidget;
class QAction;

namespace ZD {

class CZendralInterface;
class CSectionInterface;

// Whose only virtual operation is the destructor: deleting through it destroys the whole object.
class CCoreBase {
public:
    virtual ~CCoreBase();
};

// What the host calls on a plug-in, in the host's slot order.
class CPluginInterface {
public:
    virtual KR::Result Initialize(const QString& first, const QString& second, CZendralInterface* host) = 0;
    virtual KR::Result Finalize() = 0;
    virtual KR::Result GetToolBarsList(QList<QToolBar*>& toolBars) = 0;
    virtual KR::Result GetSectionList(QList<CSectionInterface*>& sections) = 0;
    virtual KR::Result GetMenusList(QList<QMenu*>& menus) = 0;
    virtual KR::Result GetDockWidgetList(QList<QDockWidget*>& docks) = 0;
    virtual KR::Result GetContextList(QList<QAction*>& actions) = 0;
    virtual ECompatibleApp GetCompatibleApps() = 0;
    virtual ECompatibleApp GetCurrentApp() = 0;
    virtual void SetCurrentApp(ECompatibleApp app) = 0;
    virtual KR::Result RestoreLayout() = 0;

protected:
    ~CPluginInterface() = default;
};

} // namespace ZD
