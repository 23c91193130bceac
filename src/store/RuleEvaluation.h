// State of the condition evaluation that other subsystems look at.
#pragma once

namespace korva {

// True while a rule set is compiled or a condition evaluated.
extern bool gInRuleEvaluation;

} // namespace korva
