// Which stored files of the shared database a client's user may read: the icon and picture
// libraries' files (every user reads the head that names them) and the files of the records the
// user may read.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Whether the user (index in gUsers) may read the stored file (the caller knows it is one): a
// library's file, or one that a record names which the user may read in a folder the user may
// read. The records naming each file are found by one walk over every record element when first
// asked and kept; a file that no kept record gives the user is looked for again by a new walk,
// once per change of the database file since the last walk.
bool userMayReadStoredFile(int32_t userIndex, int32_t fileId);

// Deletes the stored files a client added (their ids, separated by spaces) that it left when it
// went away: those that neither a library nor any record names.
void removeUnattachedFiles(const QString& fileIds);

// Drops what the walk found (the share stops).
void forgetStoredFileOwners();

} // namespace korva
