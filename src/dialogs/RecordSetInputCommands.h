// The commands that fill a script variable (named by P1) with the record ids the user chooses in
// a record chooser. None answers a result of its own.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "var_input_rset": records the user chooses in the record chooser, starting in folder P2.
QString actVarInputRecordSet(ActionContext& context);
// "var_rset_inputx": records the user chooses among those of the variable P2.
QString actVarInputRecordSetFromList(ActionContext& context);
// "var_rset_input": records the user chooses from a plain list of those of the variable P2.
QString actVarInputRecordSetPlain(ActionContext& context);

// Enters them into the action language's command table (at start-up).
void installRecordSetInputCommands();

} // namespace korva
