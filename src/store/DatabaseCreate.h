// Building a new database file from nothing (the blank database new files are copied from),
// and the empty elements new records and folders begin as.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Closes the open database, then builds a new database file at path (the engine may answer
// another path, which path then holds) and opens it: the head, one form, the main folder,
// the first folder and the recycle bin as elements 1 to 5, the default icons and picture.
// No result: gDbClosed tells whether a database is open afterwards.
void neCreateDatabase(QString& path);

// A new element holding the kind tag and a placeholder text of 32 blanks; newId is 0 when the
// engine could not store it.
void neCreateElement(int32_t& newId, int32_t kindTag);

} // namespace korva
