#include "host/sdk/CEventSender.h"

namespace ZD {

namespace {

// Queued connections and QSignalSpy look the argument types up by the names in the signal
// signatures; the host's own code also uses the short names.
void RegisterEventTypes()
{
    qRegisterMetaType<ZD::EDialogMode>();
    qRegisterMetaType<ZD::EDialogMode>("ZD::EDialogMode");
    qRegisterMetaType<ZD::EDialogMode>("EDialogMode");
    qRegisterMetaType<ZD::EFileType>();
    qRegisterMetaType<ZD::EFileType>("ZD::EFileType");
    qRegisterMetaType<ZD::EFileType>("EFileType");
}

} // namespace

CEventSender::CEventSender(QObject* parent) : QObject(parent)
{
    RegisterEventTypes();
}

CEventSender::~CEventSender() = default;

} // namespace ZD
