#include "shell/WindowLinks.h"

#include "dialogs/RecordSetInputCommands.h"
#include "dialogs/VariableInputCommands.h"
#include "folderview/LayoutActions.h"
#include "forms/ElementCommands.h"
#include "forms/FormPageCommands.h"
#include "forms/RecordStepCommands.h"
#include "mainwindow/CommandWindows.h"
#include "mainwindow/DatabaseWindowCommands.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/ProgramWindowCommands.h"
#include "mainwindow/RecordSelectionCommands.h"
#include "mainwindow/SpecialWindowCommands.h"
#include "parser/MailIntakeCommands.h"
#include "textout/DocumentContentCommand.h"
#include "textout/ExportCommands.h"

namespace korva {

void installWindowLinks()
{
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
}

} // namespace korva
