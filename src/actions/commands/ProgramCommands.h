// The actions that talk to the user and to the desktop: a message box, opening files and
// programs.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// P1 the message (expanded), P2 the title (raw), P3 the kind of box by its first three letters;
// answers the button pressed: "ok", "yes", "no", "cancel", "ignore", "abort", "retry" or "0".
QString actShow(ActionContext& context);
// P1 a document, folder, address or program (expanded), P2 the program's arguments (expanded,
// split as a command line is, never given to a shell). A program runs only with the user's
// permission for the database; the rest opens in the desktop's program for it. Answers "0".
QString actExecute(ActionContext& context);

} // namespace korva
