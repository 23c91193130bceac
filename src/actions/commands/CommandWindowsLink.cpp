/*
 * Holds the window link the commands call; with none installed, a shared base object answers with
 * its do-nothing defaults.
 */
#include "actions/commands/CommandWindowsLink.h"

namespace korva {

namespace {

CommandWindowsLink* installedCommandWindows = nullptr;

} // namespace

CommandWindowsLink& commandWindowsLink()
{
    static CommandWindowsLink none;
    return installedCommandWindows ? *installedCommandWindows : none;
}

void setCommandWindowsLink(CommandWindowsLink* link) { installedCommandWindows = link; }

} // namespace korva
