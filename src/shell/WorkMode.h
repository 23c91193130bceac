// The main window in its work mode: a database is open.
#pragma once

namespace korva {

// Prepares the main window for the open database and marks the database open (gDbClosed
// False). Until the main window shows databases, building the folder tree and marking it
// open is all there is.
void suPrepareWorkMode();

} // namespace korva
