#include "query/RuleEvaluation.h"

namespace korva {

bool gInRuleEvaluation = false;

} // namespace korva
