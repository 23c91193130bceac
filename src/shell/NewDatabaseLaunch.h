// Making a new database from the blank database that comes with the program.
#pragma once

namespace korva {

// Asks for the new file (the documents folder's "MyDB.korva", made unique, as the default),
// writes a copy of the edition's blank database there (replacing a file the user agreed to
// replace) and opens it. True when the new database is open afterwards; false when the
// database is shared or served, the user cancelled, the copy could not be made (with a
// message) or the open failed (with its own message).
bool suCreateNewDatabase();

} // namespace korva
