// What the script editor shares with the rest of the program: the variable names the
// text-formula editor offers while a script is edited.
#pragma once

#include "actions/ActionsState.h"

namespace korva {

// The script action of one action line: a script holding that line, or an empty script for "".
// A script action is returned as it is.
QString scriptActionOf(const QString& action);

// Back to the start: no action edited, no lines on the clipboard.
void resetScriptEditor();

} // namespace korva
