/*
 * Keeps the global list of rule sets and converts sets of the older rule format. frAddRuleSet
 * picks the slot at gRuleSetCount and leaves the growing, resetting and numbering to
 * frInitRuleSetSlot, which does not touch the count itself. qeUpgradeRuleSet works in place and is
 * meant for one run per set: a second run would clear the parameters again and put another head
 * rule in front.
 */
#include "query/RuleSets.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"

#include <algorithm>

namespace korva {

std::vector<RuleSet> gRuleSets;
int16_t gRuleSetCount = 0;
int32_t gNextRuleSetId = 1;

void frInitRuleSet(RuleSet& set, int32_t formId, int32_t id)
{
    set = RuleSet{};
    set.Id = id;
    set.FormId = formId;
    set.Name = QStringLiteral("RuleSet") + QString::number(id);
}

void frInitRuleSetSlot(int32_t& slot, int32_t formId)
{
    if (slot < 0)
        slot = 0;
    // Growing may move the sets, so references into gRuleSets do not outlive this call.
    if (size_t(slot) >= gRuleSets.size())
        gRuleSets.resize(size_t(slot) + 1);
    frInitRuleSet(gRuleSets[size_t(slot)], formId, gNextRuleSetId);
    ++gNextRuleSetId;
}

int32_t frAddRuleSet(int32_t formId)
{
    int32_t slot = gRuleSetCount;
    frInitRuleSetSlot(slot, formId);
    ++gRuleSetCount;
    return gRuleSets[size_t(slot)].Id;
}

void qeUpgradeRuleSet(RuleSet& set, bool allOr, bool nested)
{
    const int count = std::max<int>(0, std::min<int>(set.RuleCount, int(set.Rules.size())));
    for (int k = 0; k < count; ++k) {
        Rule& rule = set.Rules[size_t(k)];
        rule.Params.clear();
        if (allOr)
            ParSet(rule.Params, QStringLiteral("isor"), QStringLiteral("1"));
        // The trailing mark is cut off before the operator step below can append to the text.
        if (rule.Right.endsWith(QChar(8))) {
            rule.Right.chop(1);
            ParSet(rule.Params, QStringLiteral("skip_if_empty"), QStringLiteral("1"));
        }
        const int mode = int(mathSafeVal(rule.Right.left(1), false));
        bool converted = true;
        switch (rule.Operator) {
        case 50:
            rule.Operator = 4;
            // With operator 50, "1abc" becomes "1abc-" under operator 4; modes from 2 up keep
            // their text.
            if (mode == 0 || mode == 1)
                rule.Right += u'-';
            break;
        case 51: rule.Operator = 5; break;
        case 52: rule.Operator = 6; break;
        default: converted = false;
        }
        if (converted)
            suMsgBox(txGetText(2597, 0), MsgBoxExclamation, QString(), false);
    }
    if (nested)
        return;
    // The old first rule moves up and its copy in front becomes the head rule.
    set.Rules.resize(std::max(set.Rules.size(), size_t(count) + 2));
    // Runs from the top down so that no rule is overwritten before it is copied: A, B becomes A,
    // A, B.
    for (int k = count; k > 0; --k)
        set.Rules[size_t(k)] = set.Rules[size_t(k - 1)];
    set.Rules[0].Field = 0;
    ParSet(set.Rules[0].Params, QStringLiteral("comment"), QStringLiteral("1"));
    set.RuleCount = int16_t(count + 1);
}

} // namespace korva
