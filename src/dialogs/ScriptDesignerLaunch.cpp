/*
 * Opens the script form on the database's scripts, for users whom suMayEditScripts admits, and
 * refreshes the button bar afterwards.
 */
#include "dialogs/ScriptDesignerLaunch.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/Help.h"
#include "dialogs/ScriptEdit.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/TreeView.h"
#include "scripteditor/ScriptForm.h"
#include "store/Database.h"
#include "store/DbHead.h"

namespace korva {

void suOpenScriptDesigner()
{
    if (!suMayEditScripts())
        return;
    ScriptForm& form = scriptForm();
    // The form is a single shared instance; calling Init while it is on screen would replace what
    // is being edited there.
    if (form.isVisible()) {
        suMsgBox(txGetText(611, 2), MsgBoxOkOnly | MsgBoxInformation);
        return;
    }
    form.Init(QStringLiteral("script_designer"), 0, QString());
    // The tree can only be judged after Init. With nothing to browse, the designer is not shown,
    // and the user is offered the help page instead.
    if (form.BrowseTree->NodeCount() == 0) {
        if (suMsgBox(txGetText(2350, 1), MsgBoxYesNoCancel | MsgBoxQuestion) == AnswerYes)
            suShowHelp(QStringLiteral("scripts.htm"));
        return;
    }
    QRect frame = form.frameGeometry();
    frame.moveCenter(dialogCentringArea().center());
    form.move(frame.topLeft());
    form.Show(true);
    // The designer may have changed the toolbar buttons' scripts.
    gButtonBars[0] = gDatabase.head.UserToolbar;
    pvLayoutButtonBar(0);
}

} // namespace korva
