#pragma once

#include "host/KRResult.h"

#include <QPluginLoader>
#include <QPointer>
#include <QString>

class QWidget;

namespace ZD {
class CAbstractPlugin;
class CSectionInterface;
class CZendralInterface;
} // namespace ZD

namespace standin {

// The module as the host loads it: through Qt's plug-in loader, checked by its interface id, initialised with
// its own folder and a data folder, asked for its section. The host owns the section once it was handed out:
// Shutdown finalises the plug-in, deletes the section, then the plug-in object, then unloads the library.
class ModuleHost {
public:
    static constexpr const char* kInterfaceId = "Korvane.Zendral.CPluginInterface/7.0";
    // The resource file the module registers from its own folder.
    static constexpr const char* kResourceFile = "TQAutoHideMesh.rcc";

    ModuleHost() = default;
    ~ModuleHost();

    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    bool Load(const QString& path, QString& error);
    // Initialize(module folder, data folder, host), then GetSectionList; false with a message when either
    // fails or no section comes back.
    bool Start(const QString& dataFolder, ZD::CZendralInterface* host, QString& error);
    void Shutdown();

    QWidget* Section() const { return m_section; }
    // Why the section's form could not be loaded (its panel is then empty), or empty when it was.
    const QString& FormProblem() const { return m_formProblem; }
    ZD::CAbstractPlugin* Plugin() const { return m_plugin; }
    QString ModulePath() const { return m_loader.fileName(); }
    bool IsFinalized() const { return m_finalized; }

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_instance;
    ZD::CAbstractPlugin* m_plugin = nullptr;
    ZD::CSectionInterface* m_sectionInterface = nullptr;
    QPointer<QWidget> m_section;
    QString m_formProblem;
    bool m_finalized = false;
};

QString ResultText(KR::Result result);

} // namespace standin
