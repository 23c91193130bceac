#include "shell/WindowLinks.h"

#include "dialogs/AskUserWindows.h"
#include "dialogs/EditionWindows.h"
#include "dialogs/WindowBeep.h"
#include "mainwindow/MainWindowDisplay.h"
#include "netwindows/LogWindows.h"
#include "netwindows/NetWindows.h"

namespace korva {

void installWindowLinks()
{
    setBeepLink(&windowBeep());
    setAskUserLink(&askUserWindows());
    setDisplayLink(&mainWindowDisplay());
    setLogLink(&logWindows());
    setEditionLink(&editionWindows());
    setNetWindowsLink(&netWindows());
}

} // namespace korva
