// Removing a rule set from the database's list.
#pragma once

#include <cstdint>

namespace korva {

// Removes the rule set with the id from gRuleSets, the later sets moving down; an id no set
// has changes nothing.
void frDeleteRuleSet(int32_t ruleSetId);

} // namespace korva
