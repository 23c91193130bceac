#include "net/ShareServer.h"

#include "shell/Log.h"

namespace korva {

// Stand-in: sharing has no server yet; nothing to set up.
void netInit() { }

// Stand-in: sharing has no server yet; the request is reported and the program does not serve.
bool netShareStart(int32_t port)
{
    txLogEvent(QStringLiteral("Serving the database on port %1 is not available in this version.").arg(port),
        QStringLiteral("warning"));
    return false;
}

} // namespace korva
