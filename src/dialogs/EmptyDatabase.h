// Emptying the open database down to what is marked to stay (the "-empty " start-up command):
// a way to hand a database on as a clean template.
#pragma once

namespace korva {

// Deletes every record whose debug parameters (field -117) do not set "debug_save_in_empty"
// to 1, then every folder that neither sets that parameter itself nor is the main folder or the
// recycle bin. A folder still holding a kept record or kept folder stays, emptied of the rest,
// so nothing marked is lost. A record or folder the logged-in user may not delete stays too
// (logged, not shown). The ID fields of forms with no record left start their numbering again.
// Shows "Deleting..." as it goes, prepares the main window again and beeps. Needs an open
// database.
void emptyDatabase();

} // namespace korva
