// One rule of a rule set in words, for menus and lists.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct Rule;

// The rule as "[field] operator value" for the form with that id.
QString qeRuleText(int32_t formId, const Rule& rule);

} // namespace korva
