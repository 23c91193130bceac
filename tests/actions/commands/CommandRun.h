// Runs one action of the program's own catalogue as a button would, on a record and a window.
#pragma once

#include "actions/ActionExecutor.h"
#include "actions/ActionLine.h"
#include "actions/ScriptVars.h"

#include <QString>

#include <initializer_list>

namespace korva::testing {

inline QString runCommand(const QString& code, std::initializer_list<QString> parameters, RecordData& record,
    QWidget* window, VarStore& vars)
{
    ActionLine action;
    action.Code = code;
    size_t i = 0;
    for (const QString& p : parameters)
        action.P[i++] = p;
    return pvExecAction(action, record, window, vars, false, false);
}

} // namespace korva::testing
