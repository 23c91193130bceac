// The main window's menu of saved queries.
#pragma once

namespace korva {

// Fills the main window's saved-query menu from gSavedQueries.
void frFillSavedQueryMenu();

} // namespace korva
