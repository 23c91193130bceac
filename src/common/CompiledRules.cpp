/*
 * Chooses number or text comparison for a rule and remembers field values already met.
 */
#include "common/CompiledRules.h"

#include "common/CompiledRuleTexts.h"
#include "common/SafeVal.h"

namespace korva {

bool ruleCompareValues(int16_t op, int16_t compareKind, const QString& left, const QString& right)
{
    if (ruleComparesNumbers(op, compareKind))
        return ruleCompareNumbers(op, mathSafeVal(left, false), mathSafeVal(right, false));
    return ruleCompareTexts(op, QStringView(left), QStringView(right));
}

bool ruleValueSeenBefore(DistinctValues& seen, const QString& value)
{
    // The lookup is exact: "A" and "a" are two values here, though opEqual treats them as equal.
    if (seen.contains(value))
        return true;
    seen.insert(value);
    return false;
}

} // namespace korva
