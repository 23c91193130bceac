// Walks every script of the open database to change or collect what the mode names.
#pragma once

#include <QString>

namespace korva {

// Modes: "vars_to_global" makes every variable a variable action uses a global variable.
// Until the action language keeps its scripts in the model, no script is walked.
void ieScriptWalk(const QString& mode);

} // namespace korva
