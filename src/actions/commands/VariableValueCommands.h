// The commands that give a script variable (named by P1) a value: an expanded text or the value
// of a formula. None answers a result of its own.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "var_str" (P2 the form the text was written for, P3 the text) and "var_strn" (P2 the text).
QString actVarText(ActionContext& context);
QString actVarTextNoForm(ActionContext& context);
// "var_math" (P2 the form, P3 the formula) and "var_mathn" (P2 the formula): a stored formula
// value as character codes, computed for the context record with the script's variables.
QString actVarFormula(ActionContext& context);
QString actVarFormulaNoForm(ActionContext& context);

} // namespace korva
