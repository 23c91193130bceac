// Editing an action line: the action to run and its parameters.
#pragma once

#include <QString>

namespace korva {

// The edited action line; the given one when cancelled. predefinedVars names the variables the
// action can read besides its own.
QString suEditScript(const QString& action, const QString& predefinedVars);
// Whether the last suEditScript was cancelled (its answer is then the action given).
bool suScriptEditCancelled();

} // namespace korva
