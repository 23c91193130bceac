// The sharing monitor window's views that the store keeps current.
#pragma once

namespace korva {

// Shows the database's activity log ("alog") again.
void refreshActivityLog();
// Shows the connected clients and the records they hold again.
void updateClientsList();

} // namespace korva
