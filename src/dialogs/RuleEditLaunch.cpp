#include "dialogs/RuleEditLaunch.h"

#include "dialogs/DialogsState.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/WizardLaunch.h"

namespace korva {

bool gRuleEditOk = false;

Rule suEditRule(const Rule& rule, int16_t formIndex, int16_t flag)
{
    if (rule.Field == ruleFieldNestedSet) {
        // The text is the nested set of an older condition: read as nested, it gets no head
        // rule, so it can still be expanded in place later.
        RuleSet nested;
        // Written back in the current form; a text cut short stays as stored unless confirmed.
        const bool whole = suRuleSetToEdit(nested, rule.LeftText, true);
        gRuleEditOk = suEditRuleSet(nested);
        Rule edited = rule;
        if (gRuleEditOk || whole)
            edited.LeftText = frRuleSetToText(nested);
        return edited;
    }
    gDialogsState.wizardRule = rule;
    gDialogsState.wizardRuleForm = formIndex;
    gDialogsState.wizardRuleFlag = flag;
    QString params;
    QString tag;
    gRuleEditOk = suOpenWizardPage(wizardRulePage, params, tag);
    return gDialogsState.wizardRule;
}

void resetRuleEdit()
{
    gDialogsState.wizardRule = Rule{};
    gDialogsState.wizardRuleForm = 0;
    gDialogsState.wizardRuleFlag = 0;
    gRuleEditOk = false;
}

} // namespace korva
