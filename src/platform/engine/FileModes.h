// Files made from a database file take its permissions, so that what it holds is never readable
// to more users than the database file itself is.
#pragma once

#include <QString>

namespace korva::engine {

// Creates path as an empty file with the permissions of the file modeOf, so that neither it nor
// the journal files SQLite makes beside it (they take the file's mode) are ever readable to
// more users than modeOf is. Raises when it cannot.
void createEmptyLike(const QString& path, const QString& modeOf);

// Makes path ready to be written with content taken from the file modeOf, before anything is
// written: a missing file is created empty with modeOf's permissions, an existing one loses every
// permission that modeOf lacks (it gains none). Writers that replace the file through a
// temporary one (QSaveFile, libzip) carry its permissions over. Answers "" when done, otherwise
// the reason; created, when given, tells whether the file was made here.
QString prepareFileLike(const QString& path, const QString& modeOf, bool* created = nullptr);

} // namespace korva::engine
