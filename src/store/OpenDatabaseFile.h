// Whether a path that the user or a template names as a file to write is the open database.
#pragma once

#include <QString>

namespace korva {

// True when a database is open and the path names its file, however it is written. Writing any
// other content there would put it in the database's place.
bool neIsOpenDatabaseFile(const QString& path);

} // namespace korva
