// The variable a variable command sets: the one named by P1, through pvSetVar (a name the
// database declares global or static sets that variable, any other the script's).
#pragma once

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"

#include <QString>

namespace korva {

inline void setActionVariable(ActionContext& context, const QString& value)
{
    pvSetVar(context.Vars, context.Action.P[0], value);
}

} // namespace korva
