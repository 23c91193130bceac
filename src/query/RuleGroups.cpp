// Turning the flat member list of a compiled set into nested groups, and folding known results.
#include "query/RuleTest.h"

#include "common/ParamString.h"

namespace korva {

namespace {

const QString keyIsOr = QStringLiteral("isor");

bool isOr(const CompiledCondition& c) { return ParGet(c.Params, keyIsOr) == QLatin1String("1"); }

void setIsOr(CompiledCondition& c, bool value)
{
    ParSet(c.Params, keyIsOr, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Turns members first..last of the group into a new group that member first then stands for.
// The reference carries the connector to the member after it.
int16_t splitOff(CompiledRuleSet& set, int group, int first, int last, bool connector)
{
    const auto newIndex = int16_t(set.Groups.size());
    set.Groups.emplace_back();
    std::vector<CompiledCondition>& members = set.Groups[size_t(group)].Members;
    std::vector<CompiledCondition> moved(members.begin() + first, members.begin() + last + 1);
    CompiledCondition reference;
    reference.SubGroup = newIndex;
    setIsOr(reference, connector);
    members.erase(members.begin() + first + 1, members.begin() + last + 1);
    members[size_t(first)] = std::move(reference);
    set.Groups[size_t(newIndex)].Members = std::move(moved);
    return newIndex;
}

// The first bracket run of the group: the first opening mark and its closing mark.
bool findBracketRun(const std::vector<CompiledCondition>& members, int& open, int& close)
{
    open = -1;
    int depth = 0;
    for (int i = 0; i < int(members.size()); ++i) {
        const int16_t mark = members[size_t(i)].BracketMark;
        if (mark == 0)
            continue;
        if (open < 0) {
            if (mark == 1)
                open = i;
            continue;
        }
        if (mark == 1) {
            ++depth;
        } else if (depth == 0) {
            close = i;
            return true;
        } else {
            --depth;
        }
    }
    return false;
}

void buildBracketRuns(CompiledRuleSet& set, int group)
{
    int open = 0, close = 0;
    while (findBracketRun(set.Groups[size_t(group)].Members, open, close)) {
        std::vector<CompiledCondition>& members = set.Groups[size_t(group)].Members;
        const bool connector = isOr(members[size_t(close)]);
        members.erase(members.begin() + close);
        // The opening mark and the members up to the closing one become the new group; the mark
        // itself is the place of the reference, so it leaves the moved members at once.
        const int16_t sub = splitOff(set, group, open, close - 1, connector);
        std::vector<CompiledCondition>& inner = set.Groups[size_t(sub)].Members;
        inner.erase(inner.begin());
        qeBuildGroups(set, sub);
    }
    // Marks left without a partner (brackets are not checked for a set of one rule) stand for
    // nothing.
    std::vector<CompiledCondition>& members = set.Groups[size_t(group)].Members;
    std::erase_if(members, [](const CompiledCondition& c) { return c.BracketMark != 0; });
}

// Splits off every And run that does not cover the whole group, so And binds before Or.
void buildAndRuns(CompiledRuleSet& set, int group)
{
    for (int from = 0;;) {
        const std::vector<CompiledCondition>& members = set.Groups[size_t(group)].Members;
        const int count = int(members.size());
        int start = from;
        while (start < count && isOr(members[size_t(start)]))
            ++start;
        if (start >= count)
            return;
        int end = start + 1;
        while (end < count && !isOr(members[size_t(end)]))
            ++end;
        if (end >= count)
            end = count - 1;
        if (start == end || (start == 0 && end == count - 1))
            return;
        splitOff(set, group, start, end, isOr(members[size_t(end)]));
        from = start + 1;
    }
}

// Folds the members of known result of one group; true when anything changed.
bool foldKnown(ConditionGroup& g)
{
    bool changed = false;
    for (int m = int(g.Members.size()) - 1; m >= 0 && g.Members.size() > 1; --m) {
        const CompiledCondition& c = g.Members[size_t(m)];
        if (c.SubGroup > 0)
            continue;
        const bool decides = g.IsOr ? c.AlwaysTrue : c.AlwaysFalse;
        const bool neutral = g.IsOr ? c.AlwaysFalse : c.AlwaysTrue;
        if (decides) {
            CompiledCondition only = c;
            g.Members.assign(1, std::move(only));
            return true;
        }
        if (neutral) {
            qeDropCondition(g, m);
            changed = true;
        }
    }
    return changed;
}

// Merges the last group (group 0 excepted) that has exactly one member into the members that
// refer to it; true when one was merged.
bool mergeSingleMember(CompiledRuleSet& set)
{
    for (int g = int(set.Groups.size()) - 1; g >= 1; --g) {
        if (set.Groups[size_t(g)].Members.size() != 1)
            continue;
        const CompiledCondition only = set.Groups[size_t(g)].Members[0];
        for (ConditionGroup& other : set.Groups)
            for (CompiledCondition& c : other.Members) {
                if (c.SubGroup == g)
                    c = only;
                else if (c.SubGroup > g)
                    --c.SubGroup;
            }
        set.Groups.erase(set.Groups.begin() + g);
        return true;
    }
    return false;
}

} // namespace

void qeBuildGroups(CompiledRuleSet& compiled, int group)
{
    if (group < 0 || size_t(group) >= compiled.Groups.size())
        return;
    buildBracketRuns(compiled, group);
    buildAndRuns(compiled, group);
    ConditionGroup& g = compiled.Groups[size_t(group)];
    g.IsOr = !g.Members.empty() && isOr(g.Members.front());
}

bool qeSimplifyGroups(CompiledRuleSet& compiled)
{
    bool any = false;
    for (bool changed = true; changed;) {
        changed = false;
        for (ConditionGroup& g : compiled.Groups)
            changed = foldKnown(g) || changed;
        changed = mergeSingleMember(compiled) || changed;
        any = any || changed;
    }
    return any;
}

void qeDropCondition(ConditionGroup& group, int position)
{
    if (position >= 0 && size_t(position) < group.Members.size())
        group.Members.erase(group.Members.begin() + position);
}

} // namespace korva
