/*
 * Asks the Linux kernel through SO_PEERCRED which process and user opened the other end of a Unix
 * domain socket.
 */
#include "platform/winapi/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace korva::winapi {

std::optional<PeerCredentials> peerCredentials(qintptr socketDescriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // Any failure gives nullopt, never zeroed credentials, since uid 0 would mean root.
    if (socketDescriptor < 0
        || getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid};
}

uint currentUser() { return geteuid(); }

} // namespace korva::winapi
