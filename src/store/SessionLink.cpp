#include "store/SessionLink.h"

namespace korva {

namespace {

SessionLink* installedSession = nullptr;

} // namespace

SessionLink& sessionLink()
{
    static SessionLink none;
    return installedSession ? *installedSession : none;
}

void setSessionLink(SessionLink* link) { installedSession = link; }

} // namespace korva
