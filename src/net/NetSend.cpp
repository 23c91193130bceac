#include "net/NetSend.h"

namespace korva {

// Stand-in: there is no connection to send on; the send fails.
int32_t netSendToClient(int32_t, const QString&, const QString&) { return 1; }
// Stand-in: the whole message is answered; password fields are cut once messages are logged.
QString netLoggableMessage(const QString& command, const QString& payload) { return command + payload; }

} // namespace korva
