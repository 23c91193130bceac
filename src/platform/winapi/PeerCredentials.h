// Who is at the other end of a local socket, as the kernel vouches for it.
#pragma once

#include <QtGlobal>

#include <optional>

namespace korva::winapi {

struct PeerCredentials {
    qint64 pid = 0;
    uint uid = 0;
};

std::optional<PeerCredentials> peerCredentials(qintptr socketDescriptor);

// The user running this program.
uint currentUser();

} // namespace korva::winapi
