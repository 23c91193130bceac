// The actions that reach code and windows outside the program: a function of an outside
// library, and a message to a program's window.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// P1 the library, P2 the function, P3 and P4 the two texts it gets (all expanded); answers the
// text the function wrote.
QString actDll(ActionContext& context);
// P1 the window (expanded), P2 "cop..." sends P4 (expanded) as the text of a copy-data message
// numbered P3, anything else the first user message with P3 and P4 as its numbers (expanded,
// rounded). Answers "0".
QString actSendMsg(ActionContext& context);

} // namespace korva
