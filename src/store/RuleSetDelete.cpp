/*
 * Removes a rule set by moving each later set down one place, so the remaining sets keep their
 * order.
 */
#include "store/RuleSetDelete.h"

#include "store/Database.h"
#include "store/RuleSets.h"

namespace korva {

void frDeleteRuleSet(int32_t ruleSetId)
{
    const int32_t count = std::min<int32_t>(gDatabase.ruleSetCount, int32_t(gDatabase.ruleSets.size()));
    for (int32_t i = 0; i < count; ++i) {
        if (gDatabase.ruleSets[size_t(i)].Id != ruleSetId)
            continue;
        for (int32_t later = i; later + 1 < count; ++later)
            gDatabase.ruleSets[size_t(later)] = gDatabase.ruleSets[size_t(later + 1)];
        // The last set now stands twice; blanking the old place leaves an empty spare entry.
        gDatabase.ruleSets[size_t(count - 1)] = RuleSet{};
        --gDatabase.ruleSetCount;
        return;
    }
}

} // namespace korva
