// Checks of files and folders before they are opened, and reading a whole text file.
#pragma once

#include <QString>

namespace korva {

// True when the file exists and could be opened as asked: for writing when checkWrite (its
// content is left as it is), else for reading when checkRead. Unless quiet, a missing or
// locked file is reported with its path.
[[nodiscard]] bool neCheckFile(const QString& path, bool quiet, bool checkRead, bool checkWrite);
// True when the path is not empty and names a file (not a folder).
bool neFileExists(const QString& path);
// True when the path is not empty and names a folder.
bool neFolderExists(const QString& path);
// The lines of the text file joined with CR LF (no break after the last); what was read
// before an error; "" for a missing or unreadable file.
[[nodiscard]] QString neReadTextFile(const QString& path);

} // namespace korva
