// The main window without an open database.
#pragma once

namespace korva {

// Puts the main window into its no-database state. Until the main window shows databases,
// there is nothing to clear but the log line.
void suShowNoDatabaseState();

} // namespace korva
