// The syntax check and compiler of formula code, and the constant a formula may stand for.
#pragma once

#include "store/CompiledFormula.h"

#include <QString>

namespace korva {

// Checks, compiles and test-runs formula code. ("", -1) on success, with the formula filled;
// on a syntax error the formula is left as it was.
FormulaCheckResult mathCheckFormula(const QString& code, CompiledFormula& formula);

// The compiler alone; reports into the result it is given (ErrCode -1 on entry).
CompiledFormula mathCompile(const QString& code, FormulaCheckResult& result);

// The number of a formula that is one number, or one number minus another, as number text;
// otherwise the text unchanged.
QString mathConstantText(const CompiledFormula& formula, const QString& text);

} // namespace korva
