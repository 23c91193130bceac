// The one comparison of a value with an operand that the record test and the engine share.
#include "common/CompiledRuleTexts.h"
#include "common/CompiledRules.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(RuleCompare, OperatorsOnNumbersAndTexts)
{
    // Order and equality treat case differently: "a" is greater than "A" by code, yet the two are
    // equal. The pair "[@" and "{`" differs by 32 in each code, just as letters of different case
    // do, so folding that bit without checking for a letter would make them equal. Negation
    // applies to known operators only, which is why both 7 and -7 give False.
    const struct {
        const char* name;
        int16_t op;
        int16_t kind;
        const char* left;
        const char* right;
        bool holds;
    } cases[] = {
        {"numbers order by value, not by text", opGreater, compareNumeric, "10", "9", true},
        {"the same as text orders by codes", opGreater, compareText, "10", "9", false},
        {"a comma reads as the decimal point", opGreater, compareNumeric, "1,6", "1.5", true},
        {"numeric equality", opEqual, compareNumeric, "2.50", "2.5", true},
        {"text that is no number reads as 0", opEqual, compareNumeric, "abc", "0", true},
        {"a lower-case letter sorts after the upper-case one", opGreater, compareText, "a", "A", true},
        {"less by codes", opLess, compareText, "Apple", "apple", true},
        {"equality ignores case", opEqual, compareText, "Oslo", "OSLO", true},
        {"equality does not trim", opEqual, compareText, "Oslo ", "Oslo", false},
        {"only letters pair by case", opEqual, compareText, "[@", "{`", false},
        {"a text orders after its own beginning", opGreater, compareText, "abc", "ab", true},
        {"and its beginning before it", opLess, compareText, "ab", "abc", true},
        {"two empties are equal", opEqual, compareText, "", "", true},
        {"contains ignores case", opContains, compareText, "Bergen Harbour", "HARB", true},
        {"contains is always text, even for number fields", opContains, compareNumeric, "1.50", "1.5", true},
        {"an empty operand is in every non-empty value", opContains, compareText, "x", "", true},
        {"but not in an empty value", opContains, compareText, "", "", false},
        {"starts with", opStartsWith, compareText, "Trondheim", "tROND", true},
        {"starts with a longer operand fails", opStartsWith, compareText, "Tr", "Trondheim", false},
        {"starts with the empty text", opStartsWith, compareText, "", "", true},
        {"ends with", opEndsWith, compareText, "Trondheim", "HEIM", true},
        {"ends with fails on another end", opEndsWith, compareText, "Trondheim", "trond", false},
        {"a negated operator inverts", int16_t(-opEqual), compareText, "a", "A", false},
        {"negated contains", int16_t(-opContains), compareText, "", "", true},
        {"negated numeric order", int16_t(-opLess), compareNumeric, "3", "2", true},
        {"an unknown operator is False", 7, compareText, "a", "a", false},
        {"negated unknown operator is False too", -7, compareText, "a", "b", false},
        {"operator 0 is False", 0, compareText, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As text "10" sorts before "9", because the code of "1" is 49 and that of "9" is 57; as
        // numbers 10 is greater. The kind passed here decides which of the two holds.
        EXPECT_EQ(ruleCompareValues(c.op, c.kind, QString::fromUtf8(c.left), QString::fromUtf8(c.right)), c.holds);
        // The operator is asked about together with the kind, since contains works on text even
        // when the kind is numeric.
        if (!ruleComparesNumbers(c.op, c.kind)) {
            // The second comparison takes texts as views on the literals of the table, without
            // building a QString. It must agree with the first one in each text case, or a rule
            // would give different results depending on which of them tests it.
            EXPECT_EQ(ruleCompareTexts(
                          c.op, AsciiText(QLatin1StringView(c.left)), AsciiText(QLatin1StringView(c.right))),
                c.holds)
                << "ASCII read in place";
        }
    }
}

TEST(RuleCompare, GroupsDecideByAnyOrAllAndFollowReferences)
{
    CompiledRuleSet set;
    // Fresh groups are And groups without members, which the first check below relies on.
    set.Groups.resize(3);
    // A sub-group of 0 means that the member refers to no group. That works because group 0 is the
    // one evaluation starts from.
    auto member = [](bool alwaysTrue, bool alwaysFalse, int16_t sub = 0) {
        CompiledCondition c;
        c.AlwaysTrue = alwaysTrue;
        c.AlwaysFalse = alwaysFalse;
        c.SubGroup = sub;
        return c;
    };
    // Passed where no comparison may happen; a call fails the test instead of quietly returning a
    // value.
    const auto never = [](int, int) -> bool {
        ADD_FAILURE() << "members of known result are not compared";
        return false;
    };
    EXPECT_TRUE(ruleGroupHolds(set, 0, never)) << "an empty And group holds";
    // With no members the kind of group alone decides: And has nothing that fails, Or has nothing
    // that holds.
    set.Groups[0].IsOr = true;
    EXPECT_FALSE(ruleGroupHolds(set, 0, never)) << "an empty Or group fails";

    // Group 0: Or of (group 1) and a compared member; group 1: And of True and (group 2);
    // group 2: Or of False.
    set.Groups[0].Members = {member(false, false, 1), member(false, false)};
    // Group 2 is False, so group 1 is True And False, which is False. Group 0 then depends on its
    // second member alone.
    set.Groups[1].Members = {member(true, false), member(false, false, 2)};
    set.Groups[2].IsOr = true;
    set.Groups[2].Members = {member(false, true)};
    int compared = 0;
    // The callback receives the group index and the member index, not the condition itself. Only
    // member 1 of group 0 has no known result and no sub-group, so it is the one pair that may
    // arrive.
    EXPECT_TRUE(ruleGroupHolds(set, 0, [&](int g, int m) {
        ++compared;
        EXPECT_EQ(g, 0);
        EXPECT_EQ(m, 1);
        return true;
    }));
    EXPECT_EQ(compared, 1);
    // With the compared member False as well, nothing is left in the Or group that could hold.
    EXPECT_FALSE(ruleGroupHolds(set, 0, [](int, int) { return false; }));
    // The set has three groups, so index 7 must be turned away before the list is read.
    EXPECT_FALSE(ruleGroupHolds(set, 7, never)) << "a group outside the set";
}

TEST(RuleCompare, DistinctValuesCountEveryValueAsItself)
{
    // The call that asks about a value also records it, so the first round answers False and the
    // second True for the same values.
    DistinctValues seen;
    // The backspace character appears inside one value and as a value of its own. If the values
    // were kept in one text joined by that character, "x\bb" would look like the two entries "x"
    // and "b".
    const QString values[] = {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("x\bb"),
        QStringLiteral("\b")};
    for (const QString& v : values)
        EXPECT_FALSE(ruleValueSeenBefore(seen, v)) << "first " << v.toStdString();
    for (const QString& v : values)
        EXPECT_TRUE(ruleValueSeenBefore(seen, v)) << "again " << v.toStdString();
    // "x" was stored only as the beginning of "x\bb", so it must still count as new.
    EXPECT_FALSE(ruleValueSeenBefore(seen, QStringLiteral("x"))) << "a part of a value is another value";
}
