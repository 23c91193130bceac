#include "platform/engine/RecordTest.h"

#include "common/CompiledRuleTexts.h"
#include "common/SafeVal.h"
#include "platform/engine/RecordView.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace korva::engine {

namespace {

// Records between two reorderings; the counts are halved at each, so the order follows the
// records as the run goes on.
constexpr uint32_t reorderEvery = 1024;
constexpr int numberCost = 2;

bool onlyComparisons(const ConditionGroup& group)
{
    return std::all_of(group.Members.begin(), group.Members.end(), [](const CompiledCondition& c) {
        return c.SubGroup == 0 && !c.AlwaysTrue && !c.AlwaysFalse && c.BracketMark == 0;
    });
}

char foldedAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

QByteArray foldedAscii(const QByteArray& ascii)
{
    QByteArray folded = ascii;
    for (char& c : folded)
        c = foldedAscii(c);
    return folded;
}

// Whether the stored bytes (UTF-8) start with the folded ASCII constant, ignoring case as the
// comparison of texts does; nullopt when the bytes it would compare are not all ASCII. A value of
// fewer bytes than the constant has fewer characters too (no character takes less than a byte),
// so it never starts with it; n bytes of ASCII at the start are its first n characters, whatever
// follows.
std::optional<bool> startsWithFolded(QByteArrayView stored, const QByteArray& folded)
{
    if (stored.size() < folded.size())
        return false;
    const QByteArrayView head = stored.first(folded.size());
    if (!isAscii(head))
        return std::nullopt;
    for (qsizetype i = 0; i < head.size(); ++i)
        if (foldedAscii(head[i]) != folded[i])
            return false;
    return true;
}

// Below, equal to or above 0 as a is ordered before, with or after b, byte by byte and then by length.
int byteOrder(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    if (const int order = common ? std::memcmp(a.data(), b.data(), size_t(common)) : 0)
        return order;
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

RecordTest::RecordTest(const CompiledRuleSet& rules)
    : m_rules(rules)
{
    m_comparisonsOnly = m_rules.Groups.size() == 1 && onlyComparisons(m_rules.Groups[0]);
    for (const ConditionGroup& group : m_rules.Groups) {
        m_reorderable.push_back(group.Members.size() > 1 && onlyComparisons(group));
        std::vector<Member>& members = m_members.emplace_back();
        for (const CompiledCondition& c : group.Members) {
            Member& m = members.emplace_back();
            m.numeric = ruleComparesNumbers(c.Operator, c.CompareKind);
            for (size_t side = 0; side < 2; ++side) {
                if (c.OperandKind[side] == operandField) {
                    if (m.numeric)
                        m.cost = numberCost;
                } else if (m.numeric) {
                    m.number[side] = mathSafeVal(c.OperandText[side], false);
                } else if (isAscii(c.OperandText[side])) {
                    m.ascii[side] = c.OperandText[side].toLatin1();
                }
            }
            const bool leftField = c.OperandKind[0] == operandField;
            if (leftField != (c.OperandKind[1] == operandField)) {
                m.fieldSide = leftField ? 0 : 1;
                const size_t constant = 1 - m.fieldSide;
                if (m.numeric && m.number[constant])
                    m.shape = Shape::FieldAgainstNumber;
                else if (!m.numeric && m.ascii[constant]) {
                    m.shape = Shape::FieldAgainstText;
                    m.foldedText = foldedAscii(*m.ascii[constant]);
                }
            }
        }
    }
}

bool RecordTest::holds(const RecordView& record)
{
    m_record = &record;
    if (++m_tested == reorderEvery)
        reorder();
    if (m_comparisonsOnly)
        return comparisonsHold(0);
    return ruleGroupHolds(m_rules, 0, [this](int group, int member) { return compare(group, member); });
}

// A group of comparisons only decides as the general walk does, without its checks of each member.
bool RecordTest::comparisonsHold(int group)
{
    const ConditionGroup& g = m_rules.Groups[size_t(group)];
    const CompiledCondition* conditions = g.Members.data();
    Member* members = m_members[size_t(group)].data();
    const size_t count = g.Members.size();
    for (size_t i = 0; i < count; ++i) {
        Member& m = members[i];
        const bool hit = compareMember(conditions[i], m);
        ++m.tried;
        if (hit == g.IsOr) {
            ++m.decided;
            return g.IsOr;
        }
    }
    return !g.IsOr;
}

bool RecordTest::compare(int group, int member)
{
    Member& m = m_members[size_t(group)][size_t(member)];
    const bool hit = compareMember(m_rules.Groups[size_t(group)].Members[size_t(member)], m);
    ++m.tried;
    if (hit == m_rules.Groups[size_t(group)].IsOr)
        ++m.decided;
    return hit;
}

bool RecordTest::compareMember(const CompiledCondition& c, Member& m)
{
    if (m.shape == Shape::FieldAgainstText)
        return compareFieldWithText(c, m);
    if (m.shape == Shape::FieldAgainstNumber)
        return compareFieldWithNumber(c, m);
    if (m.numeric)
        return ruleCompareNumbers(c.Operator, number(c, m, 0), number(c, m, 1));
    const std::optional<QLatin1StringView> left = asciiOperand(c, m, 0);
    const std::optional<QLatin1StringView> right = left ? asciiOperand(c, m, 1) : std::nullopt;
    if (left && right)
        return ruleCompareTexts(c.Operator, AsciiText(*left), AsciiText(*right));
    return ruleCompareValues(c.Operator, c.CompareKind, operand(c, 0), operand(c, 1));
}

bool RecordTest::compareFieldWithNumber(const CompiledCondition& c, Member& m)
{
    const size_t side = m.fieldSide;
    const QByteArrayView stored = m_record->bytes(c.OperandField[side], m.position[side]);
    const double value = isAscii(stored) ? mathSafeVal(QLatin1StringView(stored.data(), stored.size()))
                                         : mathSafeVal(QString::fromUtf8(stored), false);
    const double constant = *m.number[1 - side];
    return side == 0 ? ruleCompareNumbers(c.Operator, value, constant) : ruleCompareNumbers(c.Operator, constant, value);
}

// "Starts with" of a field looks at the bytes it compares only; any other comparison takes a
// value of plain ASCII in place, and one beyond ASCII as its text.
bool RecordTest::compareFieldWithText(const CompiledCondition& c, Member& m)
{
    const size_t side = m.fieldSide;
    const QByteArrayView stored = m_record->bytes(c.OperandField[side], m.position[side]);
    if (side == 0 && (c.Operator == opStartsWith || c.Operator == -opStartsWith))
        if (const std::optional<bool> starts = startsWithFolded(stored, m.foldedText))
            return c.Operator < 0 ? !*starts : *starts;
    if (!isAscii(stored))
        return ruleCompareValues(c.Operator, c.CompareKind, operand(c, 0), operand(c, 1));
    const QByteArray& text = *m.ascii[1 - side];
    if (c.Operator == opLess || c.Operator == opGreater) {
        // Plain ASCII orders by its bytes, as texts order by their codes.
        const int order = side == 0 ? byteOrder(stored, text) : byteOrder(text, stored);
        return c.Operator == opLess ? order < 0 : order > 0;
    }
    const AsciiText value(QLatin1StringView(stored.data(), stored.size()));
    const AsciiText constant{QLatin1StringView(text)};
    return side == 0 ? ruleCompareTexts(c.Operator, value, constant) : ruleCompareTexts(c.Operator, constant, value);
}

// The operand in place when it is plain ASCII: then its stored bytes are its characters.
std::optional<QLatin1StringView> RecordTest::asciiOperand(
    const CompiledCondition& c, Member& m, size_t side) const
{
    if (c.OperandKind[side] != operandField) {
        if (!m.ascii[side])
            return std::nullopt;
        return QLatin1StringView(*m.ascii[side]);
    }
    const QByteArrayView stored = m_record->bytes(c.OperandField[side], m.position[side]);
    if (!isAscii(stored))
        return std::nullopt;
    return QLatin1StringView(stored.data(), stored.size());
}

const QString& RecordTest::operand(const CompiledCondition& c, size_t side)
{
    if (c.OperandKind[side] != operandField)
        return c.OperandText[side];
    m_record->valueInto(c.OperandField[side], m_values[side]);
    return m_values[side];
}

double RecordTest::number(const CompiledCondition& c, Member& m, size_t side)
{
    if (m.number[side])
        return *m.number[side];
    if (const std::optional<QLatin1StringView> ascii = asciiOperand(c, m, side))
        return mathSafeVal(*ascii);
    return mathSafeVal(operand(c, side), false);
}

// Cheapest expected cost of a decision first: its cost over its (smoothed) share of decisions.
// A member not tried lately counts as promising, so it is tried again.
void RecordTest::reorder()
{
    m_tested = 0;
    for (size_t g = 0; g < m_members.size(); ++g) {
        if (!m_reorderable[g])
            continue;
        std::vector<Member>& members = m_members[g];
        std::vector<CompiledCondition>& conditions = m_rules.Groups[g].Members;
        const auto expected = [](const Member& m) { return m.cost * (m.tried + 2.0) / (m.decided + 1.0); };
        std::vector<size_t> order(members.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return expected(members[a]) < expected(members[b]); });
        std::vector<Member> sortedMembers;
        std::vector<CompiledCondition> sortedConditions;
        for (const size_t i : order) {
            Member m = members[i];
            m.tried /= 2;
            m.decided /= 2;
            sortedMembers.push_back(std::move(m));
            sortedConditions.push_back(std::move(conditions[i]));
        }
        members = std::move(sortedMembers);
        conditions = std::move(sortedConditions);
    }
}

} // namespace korva::engine
