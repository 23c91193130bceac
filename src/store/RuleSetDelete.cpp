#include "store/RuleSetDelete.h"

#include "store/RuleSets.h"

namespace korva {

void frDeleteRuleSet(int32_t ruleSetId)
{
    const int32_t count = std::min<int32_t>(gRuleSetCount, int32_t(gRuleSets.size()));
    for (int32_t i = 0; i < count; ++i) {
        if (gRuleSets[size_t(i)].Id != ruleSetId)
            continue;
        for (int32_t later = i; later + 1 < count; ++later)
            gRuleSets[size_t(later)] = gRuleSets[size_t(later + 1)];
        gRuleSets[size_t(count - 1)] = RuleSet{};
        --gRuleSetCount;
        return;
    }
}

} // namespace korva
