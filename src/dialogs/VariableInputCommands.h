// The commands that give a script variable (named by P1) what the user enters in a dialog. None
// answers a result of its own.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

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

// Enters them into the action language's command table (at start-up).
void installVariableInputCommands();

} // namespace korva
