#include "shell/WindowLinks.h"

#include "actions/StoreScripts.h"
#include "dialogs/SessionWindows.h"
#include "dialogs/StorePictures.h"
#include "folderview/RecordViewWindows.h"
#include "net/StoreSharing.h"
#include "query/StoreFormulas.h"
#include "report/StorePrinter.h"
#include "dialogs/AskUserWindows.h"
#include "dialogs/EditionWindows.h"
#include "dialogs/WindowBeep.h"
#include "mainwindow/MainWindowDisplay.h"
#include "netwindows/LogWindows.h"
#include "netwindows/NetWindows.h"

namespace korva {

void installWindowLinks()
{
    installRecordViewWindows();
    installStoreScripts();
    installStoreSharing();
    installSessionWindows();
    installStoreFormulas();
    installStorePrinter();
    installStorePictures();
    setBeepLink(&windowBeep());
    setAskUserLink(&askUserWindows());
    setDisplayLink(&mainWindowDisplay());
    setLogLink(&logWindows());
    setEditionLink(&editionWindows());
    setNetWindowsLink(&netWindows());
}

} // namespace korva
