/*
 * Runs another command by changing only the code in a copy of the running action.
 */
#include "actions/commands/NestedAction.h"

#include "actions/ActionExecutor.h"

namespace korva {

void runNestedAction(const ActionContext& c, const QString& code)
{
    ActionLine action = c.Action;
    action.Code = code;
    pvExecAction(action, c.Record, c.Form, c.Vars, c.StepDebug, true);
}

} // namespace korva
