// One rule of a rule set in words, for the rule lists, menus and parameter descriptions.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct Rule;

// The rule in words for the form with that id: left operand, operator word, right operand.
QString qeRuleText(int32_t formId, const Rule& rule);

// The word of an operator; a negative code reads as the negation word, a blank and the word.
QString qeOperatorText(int16_t op);

// The right operand (mode digit and payload) in words, fields named in the form with that id.
QString qeOperandText(int32_t formId, const QString& right);

// The indentation of a rule list: three blanks per bracket depth, then the mark followed by
// two blanks, count times (no mark for a count of 0 or less).
QString qeRuleIndentText(int32_t depth, int32_t count, const QString& mark);

} // namespace korva
