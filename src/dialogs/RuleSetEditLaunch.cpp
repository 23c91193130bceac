/*
 * Passes a rule set through its text form to an editor and back. The set is replaced only when the
 * edit is confirmed and the text reads back whole.
 */
#include "dialogs/RuleSetEditLaunch.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "options/RuleSetPage.h"
#include "store/RuleSets.h"

namespace korva {

namespace {

RuleSetEditorWindow& editorWindow()
{
    // Created on first use, so a window can be set during start-up without depending on
    // initialisation order between files.
    static RuleSetEditorWindow window;
    return window;
}

} // namespace

void setRuleSetEditorWindow(RuleSetEditorWindow window) { editorWindow() = std::move(window); }

bool suEditRuleSet(RuleSet& set)
{
    QString text = frRuleSetToText(set);
    const bool confirmed = editorWindow() ? editorWindow()(text) : suEditRuleSetText(text);
    if (!confirmed)
        return false;
    // Read into a separate set, so a text that breaks off halfway cannot leave the caller's set
    // partly overwritten.
    RuleSet edited;
    if (!frRuleSetFromText(edited, text, false)) {
        // A cut-short set would be taken for the whole condition: the old one stays instead.
        txLogEvent(QStringLiteral("The rule-set editor answered an incomplete rule set; the rule set was not changed."),
            QStringLiteral("error"), true);
        return false;
    }
    set = std::move(edited);
    return true;
}

bool suRuleSetToEdit(RuleSet& set, const QString& text, bool nested)
{
    if (frRuleSetFromText(set, text, nested))
        return true;
    suMsgBox(txGetText(6873, 0), MsgBoxExclamation);
    return false;
}

} // namespace korva
