// The commands that give a script variable (named by P1) a value: an expanded text, the value
// of a formula, or what the user enters in a dialog. None answers a result of its own.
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
// "var_date": the date chosen in the calendar as "yyyy-mm-dd"; "" when cancelled.
QString actVarDate(ActionContext& context);
// "var_openfile": the path chosen in the open-file dialog; "" when cancelled.
QString actVarOpenFile(ActionContext& context);
// "var_user": a line, a hidden line or a block of text the user enters.
QString actVarUserInput(ActionContext& context);
// "var_list": the value of the line the user picks out of a list.
QString actVarList(ActionContext& context);
// "var_form": the record-input window of a form, its fields read into variables.
QString actVarForm(ActionContext& context);

} // namespace korva
