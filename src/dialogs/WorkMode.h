// The main window in its work mode: a database is open.
#pragma once

namespace korva {

// Rebuilds the main window for the open database and ends in work mode (gDbClosed False): the
// folder tree and the main folder's first sub-folder, the user toolbar and menus, the saved
// queries, the menus by rights and the caption. Without a main window only the database's
// state is prepared.
void suPrepareWorkMode();

// As suPrepareWorkMode for the database that stays open (its users and rights applied, its
// integrity checked): the folder and record the user had open are shown again where the folder
// still exists and the user may still see it; else the main folder's first sub-folder. The shown
// record's edit is saved first; false, with nothing rebuilt, when it may not be saved (the user
// was told why).
bool suPrepareWorkModeKeepingPlace();

} // namespace korva
