// The main window without an open database.
#pragma once

namespace korva {

// Puts the main window into its no-database state: nobody logged in, no database open.
void suShowNoDatabaseState();

} // namespace korva
