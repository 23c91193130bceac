// The commands of the Reports menu's own items.
#include "actions/ScriptVars.h"
#include "mainwindow/MainForm.h"
#include "query/ResultMenu.h"

namespace korva {

void MainForm::mnuRepM_Click(int16_t Index)
{
    if (Index == 2) {
        VarStore vars;
        qePrintQueryResult(vars);
    }
}

} // namespace korva
