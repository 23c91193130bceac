// A compiled rule set tested against record elements as the engine reads them.
#pragma once

#include "common/CompiledRules.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace korva::engine {

class RecordView;

// Decides each member by the shared comparison. Constant operands are read once for the whole
// run, and values of plain ASCII (the usual stored value) are compared where they are stored.
// The members of a group of comparisons only are tried in the order that has decided the group
// soonest so far: each reads nothing but the record and the constants, so their order never
// changes a result, only how many are read.
class RecordTest {
public:
    explicit RecordTest(const CompiledRuleSet& rules);

    bool holds(const RecordView& record);

private:
    // How a member is decided: a field against a constant (the usual rule) on the field's stored
    // bytes where they allow it, anything else by the general comparison of its operands.
    enum class Shape : uint8_t { General, FieldAgainstNumber, FieldAgainstText };

    struct Member {
        Shape shape = Shape::General;
        size_t fieldSide = 0;                           // the field operand's side in the shapes against a constant
        QByteArray foldedText;                          // FieldAgainstText: the constant, "A".."Z" as "a".."z"
        bool numeric = false;                           // compared by number
        std::array<std::optional<double>, 2> number;    // a constant operand read as a number
        std::array<std::optional<QByteArray>, 2> ascii; // a constant operand of plain ASCII
        int cost = 1;                                   // a number read costs more than a text
        std::array<int, 2> position{};                  // where a field operand was found last
        // Since the last reordering: how often it was compared and how often that decided its
        // group (False in an And group, True in an Or group).
        uint32_t tried = 0;
        uint32_t decided = 0;
    };

    bool comparisonsHold(int group);
    bool compare(int group, int member);
    bool compareMember(const CompiledCondition& c, Member& m);
    bool compareFieldWithNumber(const CompiledCondition& c, Member& m);
    bool compareFieldWithText(const CompiledCondition& c, Member& m);
    std::optional<QLatin1StringView> asciiOperand(const CompiledCondition& c, Member& m, size_t side) const;
    const QString& operand(const CompiledCondition& c, size_t side);
    double number(const CompiledCondition& c, Member& m, size_t side);
    void reorder();

    CompiledRuleSet m_rules;                    // a group's members move with its m_members
    std::vector<std::vector<Member>> m_members; // by group and member
    std::vector<bool> m_reorderable;            // by group: every member is a comparison
    bool m_comparisonsOnly = false;             // one group, of comparisons only
    const RecordView* m_record = nullptr;       // the record being tested
    QString m_values[2];                        // its values compared as text, kept for their storage
    uint32_t m_tested = 0;                      // records since the last reordering
};

} // namespace korva::engine
