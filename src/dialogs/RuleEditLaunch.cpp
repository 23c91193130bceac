#include "dialogs/RuleEditLaunch.h"

#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/WizardLaunch.h"

namespace korva {

Rule gWizardRule;
int16_t gWizardRuleForm = 0;
int16_t gWizardRuleFlag = 0;
bool gRuleEditOk = false;

Rule suEditRule(const Rule& rule, int16_t formIndex, int16_t flag)
{
    if (rule.Field == ruleFieldNestedSet) {
        // The text is the nested set of an older condition: read as nested, it gets no head
        // rule, so it can still be expanded in place later.
        RuleSet nested;
        frRuleSetFromText(nested, rule.LeftText, true);
        gRuleEditOk = suEditRuleSet(nested);
        Rule edited = rule;
        edited.LeftText = frRuleSetToText(nested);
        return edited;
    }
    gWizardRule = rule;
    gWizardRuleForm = formIndex;
    gWizardRuleFlag = flag;
    QString params;
    QString tag;
    gRuleEditOk = suOpenWizardPage(wizardRulePage, params, tag);
    return gWizardRule;
}

void resetRuleEdit()
{
    gWizardRule = Rule{};
    gWizardRuleForm = 0;
    gWizardRuleFlag = 0;
    gRuleEditOk = false;
}

} // namespace korva
