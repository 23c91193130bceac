// No peer connection exists yet: changes are kept in the order they were sent.
#include "net/DbChangeSend.h"

namespace korva {

bool netSendDbChange(const QString& payload, bool)
{
    gNetSent.append(QStringLiteral("DBCH") + payload);
    return true;
}

void netSendToOthers(int32_t, const QString& command, const QString& payload) { gNetSent.append(command + payload); }

} // namespace korva
