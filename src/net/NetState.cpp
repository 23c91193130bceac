#include "net/NetState.h"

#include "net/NetMode.h"

namespace korva {

std::vector<NetClient> gNetClients;
int32_t gNetServerPort = 0;
int32_t gNetClientId = 0;
int16_t gNetServerUser = -1;
QString gNetLoginAnswer;
bool gNetServerClosing = false;
QString gNetReconnectPar;
QString gNetLastAnswer;

int16_t netClientIndex(int32_t clientId)
{
    for (size_t i = gNetClients.size(); i > 0; --i)
        if (gNetClients[i - 1].id == clientId)
            return int16_t(i - 1);
    return -1;
}

// Stand-in: the menus and caption follow the mode once the share item is wired; nothing yet.
void netRefreshModeUI() {}

} // namespace korva
