/*
 * Prepares an action for the script editor, shows the editor and turns its result back into an
 * action line. suEditScript refuses with a message while the action dialog is open, and returns
 * quietly when editing is not allowed; otherwise asScriptAction brings the text into script form
 * for the shared ScriptForm. The outcome of the latest call stays in one static flag, which
 * suScriptEditCancelled reads.
 */
#include "shell/ScriptEdit.h"

#include "actions/ActionLine.h"
#include "actions/StoredScript.h"
#include "net/DbAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "scripteditor/ScriptForm.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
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

// The action as a script action: a single action becomes a script of that one line.
QString asScriptAction(const QString& text, const QString& predefinedVars)
{
    ActionLine action = pvParseActionLine(text);
    if (action.Code == QLatin1String("script"))
        return text;
    std::vector<ScriptLine> lines;
    // A text without an action code yields a script of zero lines rather than one holding an empty
    // action.
    if (!action.Code.isEmpty())
        lines.push_back({ScriptLineKind::Action, text, QString()});
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = pvBuildScript(int32_t(lines.size()), lines);
    script.P[1] = predefinedVars;
    return pvBuildActionLine(script);
}

} // namespace

bool suMayEditScripts() { return neIsAdmin(true) && netRequireLocal(false); }

QString suEditScript(const QString& action, const QString& predefinedVars)
{
    // Set before the checks, so that both early returns count as cancelled too.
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
    // An accepted edit is read from gEditAction, not from the form.
    return lastCancelled() ? prepared : pvBuildActionLine(gEditAction);
}

bool suScriptEditCancelled() { return lastCancelled(); }

} // namespace korva
