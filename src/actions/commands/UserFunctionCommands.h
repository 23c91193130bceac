// The commands that call the database's user functions: once with the context record, or once
// for every record of a record-id list, each opened for editing and saved afterwards.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "ufunction": calls the user function P1 with the arguments P2 to P5 (expanded in the caller's
// context) in a variable store of its own; answers that store's variable "result".
QString actUserFunction(ActionContext& context);

// "op_on_recs": calls the user function P2 with the arguments P3 to P5 for every readable record
// of the id list in the variable P1. Answers "1" when the records could be opened for editing,
// "0" when not (nothing then runs).
QString actUserFunctionOnRecords(ActionContext& context);

} // namespace korva
