/*
 * Parses an action line into gActionsState.editAction, shows SelectActForm on it and builds the
 * line again from the same place. An empty line first goes through the command picker. Callers
 * learn of a cancel from the Tag of the dialog's CancelButt, so each way out has to leave that Tag
 * right.
 */
#include "dialogs/ActionLineEdit.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "actionwindows/SelectActForm.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "dialogs/ActionCommandPicker.h"
#include "platform/ui/Button.h"
#include "store/MakeActionLine.h"

namespace korva {

namespace {

const QString cancelledTag = QStringLiteral("1");

// A new variable command asks for its variable first: the queued script answer, else the
// user. False when that question was cancelled.
bool askFirstParameter(ActionLine& action)
{
    // A queued answer serves once: the count goes back to 0, and clearing the cancel mark makes
    // the check at the end pass.
    if (gProgram.queuedInputCount > 0) {
        action.P[0] = gProgram.queuedInputText;
        gProgram.queuedInputCount = 0;
        gProgram.dialogCancelled.clear();
    } else if (action.Code == QLatin1String("var_form")) {
        action.P[0] = suInputTextFormula(QString(), QString());
    } else {
        action.P[0] = suInputBox(txGetText(2150, 3), QString());
    }
    return gProgram.dialogCancelled != cancelledTag;
}

} // namespace

QString suEditActionLine(const QString& line, const VarNameLists& varNames, const QString& category)
{
    gActionsState.actionEditVarNames = varNames;
    SelectActForm& dialog = gSelectActForm();
    QString text = line;
    if (text.isEmpty()) {
        QString group = category;
        const QString code = suPickActionCommand(QString(), group);
        if (code.isEmpty()) {
            dialog.CancelButt->setTag(cancelledTag);
            return {};
        }
        text = suMakeActionLine(code);
        const int16_t found = pvFindActionCode(code);
        // A command without parameters has nothing to edit, so its new line is answered at once
        // and the empty Tag marks it as confirmed.
        if (found >= 0 && gActionsState.actionCommands[size_t(found)].ParamCount == 0) {
            dialog.CancelButt->setTag(QString());
            return text;
        }
    }
    gActionsState.editAction = pvParseActionLine(text);
    // The question stands last in the condition, so it is asked only for a "var_" command whose
    // first parameter is still empty.
    if (gActionsState.editAction.Code.startsWith(QLatin1String("var_"))
        && gActionsState.editAction.P[0].isEmpty() && !askFirstParameter(gActionsState.editAction)) {
        dialog.CancelButt->setTag(cancelledTag);
        return text;
    }
    dialog.Init(QString());
    dialog.Show(true);
    return dialog.CancelButt->Tag() == cancelledTag ? text : pvBuildActionLine(gActionsState.editAction);
}

} // namespace korva
