// The main window in its work mode: a database is open.
#pragma once

namespace korva {

// Rebuilds the main window for the open database and ends in work mode (gDbClosed False): the
// folder tree and the main folder's first sub-folder, the user toolbar and menus, the saved
// queries, the menus by rights and the caption. Without a main window only the database's
// state is prepared.
void suPrepareWorkMode();

} // namespace korva
