#include "shell/WindowLinks.h"

#include "dialogs/AskUserWindows.h"
#include "dialogs/EditionWindows.h"
#include "dialogs/LogWindows.h"
#include "dialogs/WindowBeep.h"
#include "mainwindow/MainWindowDisplay.h"
#include "querywindows/FormulaHostWindows.h"
#include "querywindows/SelectionLinkWindows.h"
#include "actions/ActionDialogsLink.h"
#include "actions/RecordViewsLink.h"
#include "actionwindows/ActionDialogsWindows.h"
#include "mainwindow/RecordViewsWindows.h"

namespace korva {

void installWindowLinks()
{
    setBeepLink(&windowBeep());
    setAskUserLink(&askUserWindows());
    setDisplayLink(&mainWindowDisplay());
    setLogLink(&logWindows());
    setEditionLink(&editionWindows());
    installFormulaHostWindows();
    installSelectionLinkWindows();
    setActionDialogsLink(&actionDialogsWindows());
    setRecordViewsLink(&recordViewsWindows());
}

} // namespace korva
