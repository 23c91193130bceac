#include "shell/WindowLinks.h"

#include "dialogs/AskUserWindows.h"
#include "dialogs/EditionWindows.h"
#include "dialogs/LogWindows.h"
#include "dialogs/WindowBeep.h"
#include "mainwindow/MainWindowDisplay.h"

namespace korva {

void installWindowLinks()
{
    setBeepLink(&windowBeep());
    setAskUserLink(&askUserWindows());
    setDisplayLink(&mainWindowDisplay());
    setLogLink(&logWindows());
    setEditionLink(&editionWindows());
}

} // namespace korva
