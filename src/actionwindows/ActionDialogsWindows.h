// The windows' answers to what the action language asks of the user: the dialogs, the
// debugger's stop, the shared selection window's cancel mark, the beep.
#pragma once

namespace korva {

class ActionDialogsLink;

// The link installed at start-up.
ActionDialogsLink& actionDialogsWindows();

} // namespace korva
