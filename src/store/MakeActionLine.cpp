/*
 * Builds the action text of a command that has only its code.
 */
#include "store/MakeActionLine.h"

#include "store/ActionLine.h"

namespace korva {

QString suMakeActionLine(const QString& code)
{
    ActionLine action;
    action.Code = code;
    return pvBuildActionLine(action);
}

} // namespace korva
