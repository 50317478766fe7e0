#pragma once

#include "host/sdk/CPluginInterface.h"

#include <QtPlugin>

namespace ZD {

// The SDK's plug-in base. Implemented in ZDPluginQt.
class CAbstractPlugin : public CPluginInterface, public CCoreBase {
public:
    CAbstractPlugin();
    ~CAbstractPlugin() override;

    ECompatibleApp GetCurrentApp() override;
    void SetCurrentApp(ECompatibleApp app) override;
    KR::Result RestoreLayout() override;

protected:
    // Registers the resource file rccName found in folder and, on success, keeps the host interface.
    // A missing or invalid file gives a negative code.
    KR::Result InitResource(const QString& folder, const QString& rccName, const QString& second,
                            CZendralInterface* host);
    CZendralInterface* GetHostInterface() const;

private:
    CZendralInterface* m_hostInterface = nullptr;
    ECompatibleApp m_currentApp = CA_None;
    QString m_registeredResource;
};

} // namespace ZD

#define ZD_PLUGIN_INTERFACE_IID "Korvane.Zendral.CPluginInterface/7.0"
Q_DECLARE_INTERFACE(ZD::CAbstractPlugin, ZD_PLUGIN_INTERFACE_IID)
