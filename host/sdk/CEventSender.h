#pragma once

#include "host/ZDTypes.h"

#include <QObject>

namespace ZD {

// The host's signal source. Implemented in ZDPluginQt.
class CEventSender : public QObject {
    Q_OBJECT
public:
    explicit CEventSender(QObject* parent = nullptr);
    ~CEventSender() override;

signals:
    void Played();
    void Stopped();
    void ObjectSelectionChanged();
    void DialogModeChanged(ZD::EDialogMode mode);
    void FileLoaded(ZD::EFileType type);
};

} // namespace ZD
