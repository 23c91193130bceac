#include "base/WorkModeState.h"

namespace korva {

bool gMainRebuilding = false;
int16_t gTextLockStyle = 0;
bool gMayEditFolders = false;
bool gServerBlocked = false;
QWidget* gSelControl = nullptr;

void resetWorkModeState()
{
    gMainRebuilding = gMayEditFolders = gServerBlocked = false;
    gTextLockStyle = 0;
    gSelControl = nullptr;
}

} // namespace korva
