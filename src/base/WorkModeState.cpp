/*
 * Clears the work mode's fields in gProgram; selControl is only forgotten, not deleted.
 */
#include "base/WorkModeState.h"

#include "base/Program.h"

namespace korva {

void resetWorkModeState()
{
    gProgram.mainRebuilding = gProgram.mayEditFolders = gProgram.serverBlocked = false;
    gProgram.textLockStyle = 0;
    gProgram.selControl = nullptr;
}

} // namespace korva
