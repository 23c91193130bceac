/*
 * Keeps a pointer to the installed session link, with a shared default object whose
 * prepareWorkMode only marks the database as open.
 */
#include "store/SessionLink.h"

#include "base/ProgramGlobals.h"

namespace korva {

namespace {

SessionLink* installedSession = nullptr;

} // namespace

void SessionLink::prepareWorkMode() { gDbClosed = 0; }

SessionLink& sessionLink()
{
    static SessionLink none;
    return installedSession ? *installedSession : none;
}

void setSessionLink(SessionLink* link) { installedSession = link; }

} // namespace korva
