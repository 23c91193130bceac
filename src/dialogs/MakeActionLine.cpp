/*
 * Wraps a bare action code in an otherwise default ActionLine and lets pvBuildActionLine write it
 * out.
 */
#include "dialogs/MakeActionLine.h"

#include "actions/ActionLine.h"

namespace korva {

QString suMakeActionLine(const QString& code)
{
    ActionLine action;
    action.Code = code;
    return pvBuildActionLine(action);
}

} // namespace korva
