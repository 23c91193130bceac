#include "store/RuleEvaluation.h"

namespace korva {

bool gInRuleEvaluation = false;

} // namespace korva
