// The main window in its work mode: a database is open.
#pragma once

namespace korva {

// Prepares the main window for the open database and marks the database open (gDbClosed
// False): the folder tree, the database's own menus and the saved-query menu.
void suPrepareWorkMode();

} // namespace korva
