/*
 * Lets the user edit an action in the shared script form, wrapping a single action in a script
 * first. The edited action comes back through gActionsState.editAction, and the outcome is kept
 * for suScriptEditCancelled until the next call.
 */
#include "dialogs/ScriptEdit.h"

#include "actions/ActionsState.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "net/DbAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "scripteditor/ScriptForm.h"
#include "scripteditor/ScriptOpen.h"
#include "store/ActionLine.h"
#include "store/UserRights.h"

namespace korva {

namespace {

bool& lastCancelled()
{
    static bool cancelled = false;
    return cancelled;
}

bool actionDialogShown()
{
    for (const ui::Form* form : ui::Forms()) {
        if (form->objectName() == QLatin1String("SelectActForm") && form->isVisible())
            return true;
    }
    return false;
}

// The action as a script action: a single action becomes a script of that one line, which
// receives the predefined names.
QString asScriptAction(const QString& text, const QString& predefinedVars)
{
    if (pvParseActionLine(text).Code == QLatin1String("script"))
        return text;
    // A text without a command code is not wrapped as a line; the script then starts from an empty
    // text.
    ActionLine script = pvParseActionLine(scriptActionOf(pvParseActionLine(text).Code.isEmpty() ? QString() : text));
    script.P[1] = predefinedVars;
    return pvBuildActionLine(script);
}

} // namespace

// The administrator check comes first; netRequireLocal is not called when it fails.
bool suMayEditScripts() { return neIsAdmin(true) && netRequireLocal(false); }

QString suEditScript(const QString& action, const QString& predefinedVars)
{
    // Assumed cancelled from the start, so both early returns below report a cancel without
    // setting it themselves.
    lastCancelled() = true;
    if (actionDialogShown()) {
        suMsgBox(txGetText(612, 0), MsgBoxOkOnly | MsgBoxInformation);
        return action;
    }
    if (!suMayEditScripts())
        return action;
    const QString prepared = asScriptAction(action, predefinedVars);
    ScriptForm& form = scriptForm();
    form.Init(prepared, 0, predefinedVars);
    form.Show(true);
    lastCancelled() = form.CancelButt->Tag() == QLatin1String("1");
    // After a cancel the answer is the prepared script, which differs from the action passed in
    // when that was a single action. Callers that must keep the old text have to ask
    // suScriptEditCancelled.
    return lastCancelled() ? prepared : pvBuildActionLine(gActionsState.editAction);
}

bool suScriptEditCancelled() { return lastCancelled(); }

} // namespace korva
