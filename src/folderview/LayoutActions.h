// The action commands on the arrangement of the main window: the shown folder's layout and table
// style, and the panes.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "root_layout": P1's first digit n (1..9) makes the shown folder's layout n - 1, P2 names its
// table style by id (a network client keeps the choice as its own); the folder is shown again
// when either changed.
QString actFolderLayout(ActionContext& c);
// "layout": P1 "sss"/"hhh" shows or hides the folder tree; P2 "sss"/"hhh" shows or hides the
// result pane, "ccc" empties its list.
QString actWindowLayout(ActionContext& c);

// Enters the layout commands into the action language's command table (at start-up).
void installLayoutCommands();

} // namespace korva
