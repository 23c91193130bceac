// Editing an action as a script in the shared script editor.
#pragma once

#include <QString>

namespace korva {

// Opens the action (a script action, a single action wrapped into a script of one line, or ""
// for an empty script) in the script editor and answers the edited script action; when the
// editor was cancelled, the text it was opened with. predefinedVars names the variables the
// caller sets before the script runs. Refused (answering the action unchanged, cancelled) while
// the action dialog is shown, and for a user who may not change the database's scripts.
QString suEditScript(const QString& action, const QString& predefinedVars);
// Whether the last suEditScript was cancelled or refused.
bool suScriptEditCancelled();

// Scripts run for everyone: only an administrator of a database that is not shared edits them.
// Tells the user when refused.
bool suMayEditScripts();

} // namespace korva
