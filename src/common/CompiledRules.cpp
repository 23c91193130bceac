#include "common/CompiledRules.h"

#include "common/SafeVal.h"

namespace korva {

namespace {

bool sameIgnoringCase(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool holdsAsText(int16_t op, const QString& left, const QString& right)
{
    switch (op) {
    case opGreater: return left.compare(right, Qt::CaseSensitive) > 0;
    case opLess: return left.compare(right, Qt::CaseSensitive) < 0;
    case opEqual: return sameIgnoringCase(left, right);
    case opContains: return !left.isEmpty() && left.contains(right, Qt::CaseInsensitive);
    case opStartsWith:
        return left.size() >= right.size() && sameIgnoringCase(QStringView(left).left(right.size()), right);
    default: // opEndsWith
        return left.size() >= right.size() && sameIgnoringCase(QStringView(left).right(right.size()), right);
    }
}

bool memberHolds(const CompiledRuleSet& set, int group, int member, const ConditionCompare& compare)
{
    const CompiledCondition& c = set.Groups[size_t(group)].Members[size_t(member)];
    if (c.SubGroup > 0)
        return ruleGroupHolds(set, c.SubGroup, compare);
    if (c.AlwaysFalse)
        return false;
    if (c.AlwaysTrue)
        return true;
    return compare(group, member);
}

} // namespace

bool ruleCompareValues(int16_t op, int16_t compareKind, const QString& left, const QString& right)
{
    if (ruleComparesNumbers(op, compareKind))
        return ruleCompareNumbers(op, mathSafeVal(left, false), mathSafeVal(right, false));
    const int16_t plain = op < 0 ? int16_t(-op) : op;
    if (plain < opGreater || plain > opEndsWith)
        return false;
    const bool hit = holdsAsText(plain, left, right);
    return op < 0 ? !hit : hit;
}

bool ruleComparesNumbers(int16_t op, int16_t compareKind)
{
    const int16_t plain = op < 0 ? int16_t(-op) : op;
    return compareKind == compareNumeric && plain >= opGreater && plain <= opEqual;
}

bool ruleCompareNumbers(int16_t op, double left, double right)
{
    bool hit = false;
    switch (op < 0 ? int16_t(-op) : op) {
    case opGreater: hit = left > right; break;
    case opLess: hit = left < right; break;
    case opEqual: hit = left == right; break;
    default: return false;
    }
    return op < 0 ? !hit : hit;
}

bool ruleGroupHolds(const CompiledRuleSet& set, int group, const ConditionCompare& compare)
{
    if (group < 0 || size_t(group) >= set.Groups.size())
        return false;
    const ConditionGroup& g = set.Groups[size_t(group)];
    const int count = int(g.Members.size());
    for (int m = 0; m < count; ++m) {
        const bool holds = memberHolds(set, group, m, compare);
        if (g.IsOr && holds)
            return true;
        if (!g.IsOr && !holds)
            return false;
    }
    return !g.IsOr;
}

bool ruleValueSeenBefore(DistinctValues& seen, const QString& value)
{
    if (seen.contains(value))
        return true;
    seen.insert(value);
    return false;
}

} // namespace korva
