// Update files: copies of a source database whose head carries the recorded answers of an import
// and the rules for applying them to another database.
#pragma once

#include <QString>

namespace korva {

// Copies the source database to target and writes into the copy's head "update_is" 1, the keys
// "update_title", "update_from_ver", "update_from_ver_val", "update_to_ver" and
// "update_to_ver_val" of settings, and the recorded answers in use as "update_content". The file
// gets its name only when it is complete; an existing file of that name is replaced then. False
// (with a message) when the copy could not be made or read.
bool writeUpdateFile(const QString& sourcePath, const QString& target, const QString& settings);

} // namespace korva
