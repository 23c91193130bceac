// Taking over the user toolbar of another database of ours.
#pragma once

#include <QString>

namespace korva {

// Replaces the open database's user toolbar buttons with those of the database file at path,
// after asking (text 1827 item 0) unless quiet; the icons they show come along, and the groups
// they are kept for are the groups here of the same names. Quiet also passes over a file that
// does not exist (a new database takes the toolbar of the example database when there is one).
// True when the toolbar was replaced.
bool ieImportToolbar(const QString& path, bool quiet);

} // namespace korva
