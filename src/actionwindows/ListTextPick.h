// Letting a script pick one line of a list text.
#pragma once

#include <QString>

namespace korva {

// Lets the user choose a line of the CR LF separated list (at most the first 1,025 lines). A
// line "value->caption" shows the caption (up to a second "->") and answers the value; any
// other line shows and answers itself. A mode beginning "pop" shows the lines as a pop-up menu
// of the main window; any other shows the list picker, with the title's second line (after CR
// LF) as its label. "" when the list is empty or nothing was chosen.
QString pvPickFromList(const QString& title, const QString& listText, const QString& mode);

} // namespace korva
