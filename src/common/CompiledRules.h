// A rule set compiled for testing records, and the one comparison every record test follows:
// the record-by-record test of the query subsystem and the storage engine's own record query
// both decide through the routines here, so the two paths can never disagree.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace korva {

struct CompiledFormula;

// Operand kinds of a compiled condition.
inline constexpr int16_t operandNone = 0;
inline constexpr int16_t operandNumber = 1;   // a number constant (engine-capable: already normalised)
inline constexpr int16_t operandText = 2;     // a text constant
inline constexpr int16_t operandFormula = 3;  // a formula computed for the tested record
inline constexpr int16_t operandField = 4;    // a field of the tested record
inline constexpr int16_t operandTemplate = 5; // a text template expanded for the tested record

// Compare kinds.
inline constexpr int16_t compareNumeric = 1;
inline constexpr int16_t compareText = 2;

// Operators; the negative of a code is the negated operator.
inline constexpr int16_t opGreater = 1;
inline constexpr int16_t opLess = 2;
inline constexpr int16_t opEqual = 3;
inline constexpr int16_t opContains = 4;
inline constexpr int16_t opStartsWith = 5;
inline constexpr int16_t opEndsWith = 6;

// One member of a group: a comparison of two operands (index 0 left, 1 right), a reference to
// another group (SubGroup > 0), or, between compile and grouping only, a bracket mark.
struct CompiledCondition {
    std::array<int32_t, 2> OperandField{};   // field id of a kind-4 operand
    std::array<QString, 2> OperandText;      // constant, resolved value or template
    // A kind-5 operand as alternating pieces: templates at even positions, expanded for each
    // record, and prompt answers at odd positions, inserted as they stand.
    std::array<QStringList, 2> OperandParts;
    // Compiled formula of a kind-3 operand; shared, so copies of a compiled set stay cheap.
    std::array<std::shared_ptr<const CompiledFormula>, 2> OperandFormula;
    std::array<bool, 2> UseDisplayText{};    // a field operand is read by its display text
    std::array<int16_t, 2> OperandKind{};
    int16_t CompareKind = compareText;
    int16_t Operator = 0;
    int16_t SubGroup = 0;                    // > 0: this member stands for that group
    QString Params;                          // the rule's parameters; "isor" also on marks and references
    bool AlwaysTrue = false;
    bool AlwaysFalse = false;
    int16_t BracketMark = 0;                 // 1 opening, -1 closing, 0 none
    bool EngineCapable = false;              // the storage engine can decide it from stored values
    bool DateCompare = false;                // operands compared as "yyyy-mm-dd" texts
};

// A group holds when any member holds (IsOr) or when all do; an empty Or group is False, an
// empty And group True.
struct ConditionGroup {
    bool IsOr = false;
    std::vector<CompiledCondition> Members;
};

struct CompiledRuleSet {
    int16_t FormIndex = -1;             // the set's form in the forms table; -1: records of every form
    std::vector<ConditionGroup> Groups; // group 0 is the whole set
    bool ErrorFlag = false;             // unbalanced brackets or a cancelled prompt
    QString ErrorText;                  // the bracket message; empty after a cancelled prompt
    std::vector<int32_t> FieldIds;      // distinct fields of the set's form the conditions read
    bool Ready = false;                 // compiled successfully
};

// The comparison of a left and a right value text by an operator. Numeric comparison reads both
// with mathSafeVal; text comparison orders by character codes with case counting, tests equality
// ignoring case without trimming; contains, starts with and ends with always compare as text,
// ignoring case, and an empty right text is contained in every non-empty left text. A negative
// operator inverts the result; an unknown operator is False, negated or not.
bool ruleCompareValues(int16_t op, int16_t compareKind, const QString& left, const QString& right);

// Whether ruleCompareValues compares by number for the operator and the compare kind; then it
// decides as ruleCompareNumbers does on both values read with mathSafeVal, so a caller testing
// many records against one constant may read the constant once. Otherwise it decides as
// ruleCompareTexts (common/CompiledRuleTexts.h) does.
inline bool ruleComparesNumbers(int16_t op, int16_t compareKind)
{
    const int16_t plain = op < 0 ? int16_t(-op) : op;
    return compareKind == compareNumeric && plain >= opGreater && plain <= opEqual;
}

inline bool ruleCompareNumbers(int16_t op, double left, double right)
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

// The result of a group: references give their group's result, known results are taken as they
// are, and every other member is decided by compare(group index, member index). A group index
// outside the set is False. Inline, so that a test of many records calls its comparison
// directly.
template <class Compare> bool ruleGroupHolds(const CompiledRuleSet& set, int group, const Compare& compare)
{
    if (group < 0 || size_t(group) >= set.Groups.size())
        return false;
    const ConditionGroup& g = set.Groups[size_t(group)];
    const int count = int(g.Members.size());
    for (int m = 0; m < count; ++m) {
        const CompiledCondition& c = g.Members[size_t(m)];
        const bool holds = c.SubGroup > 0 ? ruleGroupHolds(set, c.SubGroup, compare)
                           : c.AlwaysFalse ? false
                           : c.AlwaysTrue  ? true
                                           : compare(group, m);
        if (g.IsOr && holds)
            return true;
        if (!g.IsOr && !holds)
            return false;
    }
    return !g.IsOr;
}

// The values of one field seen so far in a run that keeps one record per value.
using DistinctValues = QSet<QString>;

// True when the value was seen before; otherwise remembers it and answers False. Every value,
// the empty text and texts holding any character included, counts as itself.
bool ruleValueSeenBefore(DistinctValues& seen, const QString& value);

} // namespace korva
