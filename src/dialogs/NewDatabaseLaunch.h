// Making a new database from the blank database that comes with the program.
#pragma once

#include <QString>

namespace korva {

// Writes a copy of the edition's blank database to path through a temporary file that replaces
// it only once complete, so a failed copy leaves an existing file as it was; the open database's
// own file is never written over. False (with a message) on failure.
bool copyBlankDatabase(const QString& path);

// The file a new database is proposed as: "MyDB.korva", made unique, in the documents folder,
// or in the home folder when there is no documents folder.
QString suNewDatabaseProposal();

// Asks for the new file (suNewDatabaseProposal as the default),
// writes a copy of the edition's blank database there (replacing a file the user agreed to
// replace) and opens it. True when the new database is open afterwards; false when the
// database is shared or served, the user cancelled, the copy could not be made (with a
// message) or the open failed (with its own message).
bool suCreateNewDatabase();

} // namespace korva
