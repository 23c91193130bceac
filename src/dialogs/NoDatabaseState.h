// The main window without an open database, and its change to the database-open state.
#pragma once

namespace korva {

// Puts the main window into its no-database state: nobody logged in, no database open, every
// pane, bar and grid hidden and only the File menu working.
void suShowNoDatabaseState();

// Marks a database open and enables the View menu, the record canvas, the folder tree and the
// menus that need a database.
void suShowDatabaseState();

} // namespace korva
