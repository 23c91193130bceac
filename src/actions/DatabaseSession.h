// Closing the open database from a command, and logging in to it again as another user.
#pragma once

namespace korva {

// Saves everything and closes the open database (either may refuse), then puts the main window
// into its no-database state. True when the database was closed.
bool pvCloseDatabase();
// Closes the open database and opens the same file again with the log-in window shown.
void pvSwitchUser();

} // namespace korva
