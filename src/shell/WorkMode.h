// The main window in its work mode: a database is open.
#pragma once

namespace korva {

// Prepares the main window for the open database and marks the database open (gDbClosed
// False): the folder tree, the database's own menus, the saved-query menu and the items
// that need an open database.
void suPrepareWorkMode();

} // namespace korva
