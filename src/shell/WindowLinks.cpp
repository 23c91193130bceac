#include "shell/WindowLinks.h"

#include "actions/ActionDialogsLink.h"
#include "actions/RecordViewsLink.h"
#include "actions/StoreScripts.h"
#include "actionwindows/ActionDialogsWindows.h"
#include "dialogs/AskUserWindows.h"
#include "dialogs/EditionWindows.h"
#include "dialogs/RecordSetInputCommands.h"
#include "dialogs/SessionWindows.h"
#include "dialogs/StorePictures.h"
#include "dialogs/VariableInputCommands.h"
#include "dialogs/WindowBeep.h"
#include "folderview/LayoutActions.h"
#include "folderview/RecordViewWindows.h"
#include "forms/ElementCommands.h"
#include "forms/FormPageCommands.h"
#include "forms/RecordStepCommands.h"
#include "mainwindow/CommandWindows.h"
#include "mainwindow/DatabaseWindowCommands.h"
#include "mainwindow/MainWindowDisplay.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/ProgramWindowCommands.h"
#include "mainwindow/RecordSelectionCommands.h"
#include "mainwindow/RecordViewsWindows.h"
#include "mainwindow/SpecialWindowCommands.h"
#include "net/StoreSharing.h"
#include "netwindows/LogWindows.h"
#include "netwindows/NetWindows.h"
#include "parser/MailIntakeCommands.h"
#include "query/StoreFormulas.h"
#include "querywindows/FormulaHostWindows.h"
#include "querywindows/SelectionLinkWindows.h"
#include "report/StorePrinter.h"
#include "textout/DocumentContentCommand.h"
#include "textout/ExportCommands.h"

namespace korva {

void installWindowLinks()
{
    setBeepLink(&windowBeep());
    setAskUserLink(&askUserWindows());
    setDisplayLink(&mainWindowDisplay());
    setLogLink(&logWindows());
    setEditionLink(&editionWindows());
    setActionDialogsLink(&actionDialogsWindows());
    setRecordViewsLink(&recordViewsWindows());
    installCommandWindows();
    installVariableInputCommands();
    installRecordSetInputCommands();
    installRecordSelectionCommands();
    installRecordStepCommands();
    installFormPageCommands();
    installElementCommands();
    installLayoutCommands();
    installDatabaseWindowCommands();
    installPrintCommands();
    installProgramWindowCommands();
    installExportCommands();
    installSpecialWindowCommands();
    installDocumentContentCommand();
    installMailIntakeCommands();
    installRecordViewWindows();
    installStoreScripts();
    installStoreSharing();
    installSessionWindows();
    installStoreFormulas();
    installStorePrinter();
    installStorePictures();
    setNetWindowsLink(&netWindows());
    installFormulaHostWindows();
    installSelectionLinkWindows();
}

} // namespace korva
