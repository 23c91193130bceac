// Creating a new database from the File menu.
#pragma once

namespace korva {

// Asks for a new database file, copies the blank database there and opens it; false when
// cancelled or when the open database is shared.
bool suCreateNewDatabase();

} // namespace korva
