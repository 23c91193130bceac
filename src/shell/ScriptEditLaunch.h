// Editing an action line in the script editor.
#pragma once

#include <QString>

namespace korva {

// The edited action line (an action that is no script is made one first); the names, separated
// by single blanks, are offered to the script as predefined variables. The given line when the
// editor is cancelled.
QString suEditScript(const QString& action, const QString& predefinedNames);

} // namespace korva
