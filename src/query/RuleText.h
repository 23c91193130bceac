// One rule of a rule set in words, for menus and lists.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct Rule;

// The rule as "[field] operator value" for the form with that id.
QString qeRuleText(int32_t formId, const Rule& rule);

// The indentation of a rule list: three blanks per bracket depth, then the mark followed by
// two blanks, count times (no mark for a count of 0 or less).
QString qeRuleIndentText(int32_t depth, int32_t count, const QString& mark);

} // namespace korva
