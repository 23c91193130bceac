// The commands of the Reports menu's own items.
#include "actions/ScriptVars.h"
#include "dialogs/EditorLaunch.h"
#include "folderview/ResultPlaces.h"
#include "mainwindow/MainForm.h"
#include "querywindows/ResultMenu.h"
#include "store/StoreState.h"

namespace korva {

// Item 1 switches the result pane to the opposite of its stored state, item 2 prints the query
// result with a fresh variable store, item 4 opens the query editor.
void MainForm::mnuRepM_Click(int16_t Index)
{
    if (Index == 1) {
        frSetReport(!gStoreState.showResultPane, false);
    } else if (Index == 2) {
        VarStore vars;
        qePrintQueryResult(vars);
    } else if (Index == 4) {
        suOpenQueryEditor(0, false, {}, -1);
    }
}

} // namespace korva
