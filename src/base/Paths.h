// File paths as texts: both "\" and "/" separate folders; results use "/".
#pragma once

#include <QString>

namespace korva {

// The text after the last separator; the whole path without one. The "no file" text of the
// language file is answered unchanged.
QString glFileName(const QString& path);
// The text up to and including the last separator; "" without one.
QString glFileDir(const QString& path);
// The file name up to its first "."; the whole name without one.
QString glFileNameNoExt(const QString& path);
// The file name after its first "."; the whole name without one.
QString glFileExt(const QString& path);
// The suffix put before the last "." of the whole text, or appended without one.
QString glInsertBeforeExt(const QString& name, const QString& suffix);
// A display form of the path at most maxLength characters long (for maxLength >= 3): the
// documents folder named by its caption, the middle folders dropped for "...".
QString glPathForDisplay(const QString& path, int maxLength);
// True when the file can be opened for reading.
bool glCanReadFile(const QString& path);

} // namespace korva
