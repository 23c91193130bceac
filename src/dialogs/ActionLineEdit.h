// Editing one action line in the action-parameters dialog.
#pragma once

#include <QString>

namespace korva {

struct VarNameLists;

// The edited action line. An empty line first asks for a command of the category ("" takes
// the category of the line's command, "b" when it has none). A cancelled chooser, question or
// dialog leaves the action dialog's CancelButt Tag "1" and answers the line as it stood before
// the dialog ("" when no command was chosen). varNames are the calling script's variables,
// offered by the variable menus while the dialog is open.
QString suEditActionLine(const QString& line, const VarNameLists& varNames, const QString& category);

} // namespace korva
