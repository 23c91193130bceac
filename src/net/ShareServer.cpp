#include "net/ShareServer.h"

#include "shell/Log.h"

namespace korva {

// Stand-in: sharing has no server yet; the request is reported and the program does not serve.
bool netShareStart(int32_t port)
{
    txLogEvent(QStringLiteral("Serving the database on port %1 is not available in this version.").arg(port),
        QStringLiteral("warning"));
    return false;
}

// Stand-in: the program never serves yet; nothing to stop.
void netShareStop() {}
// Stand-in: the program never serves yet.
void netOnClientConnected(int32_t) {}
// Stand-in: the program never serves yet.
void netOnClientDisconnected(int32_t) {}
// Stand-in: the program never serves yet.
void netOnFileElementEvent(int32_t, const QString&) {}
// Stand-in: the program never serves yet.
void netOnClientInfo(int16_t, const QString&) {}
// Stand-in: the program never serves yet.
void netServeDbAction(int32_t, const QString&, int32_t) {}
// Stand-in: the program never serves yet.
void netAnswerSmallRequest(int32_t, const QString&) {}

} // namespace korva
