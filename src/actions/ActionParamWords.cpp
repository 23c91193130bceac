/*
 * Gives commands their parameters as expanded text, number or three-letter code. Each call reads
 * Action.P afresh, so a change a command makes to a parameter shows in later reads.
 */
#include "actions/ActionExecutor.h"

#include "actions/TextFormulaVars.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"

namespace korva {

// No method here checks index; it must be 0 to 3.
QString ActionContext::expanded(int index) const { return ieExpandTextFormula(Action.P[index], Record, Vars); }

QString ActionContext::expandedTrimmed(int index) const { return trimBlanks(expanded(index)); }

double ActionContext::number(int index) const { return mathSafeVal(Action.P[index], true); }

QString ActionContext::sub(int index) const { return Action.P[index].left(3); }

} // namespace korva
