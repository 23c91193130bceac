// No peer connection exists yet: what goes to the server is kept with the other sent changes,
// and questions get no answer.
#include "net/ShareRequests.h"

#include "net/DbChangeSend.h"

namespace korva {

void netSendToServer(const QString& command, const QString& payload) { gNetSent.append(command + payload); }

QString askServer(const QString&) { return {}; }

} // namespace korva
