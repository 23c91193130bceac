#include "formula/FormulaState.h"

namespace korva {

FormulaState gFormulaState;

} // namespace korva
