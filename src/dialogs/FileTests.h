// Whether a file can be written before a long output is written into it, and telling that it cannot.
#pragma once

#include <QString>

namespace korva {

// True when the file can be opened for writing. A missing file is created to try and removed
// again; an existing file is opened for appending and keeps its content. On failure, unless silent, the user is
// told which file cannot be written.
bool glCanWriteFile(const QString& path, bool silent);
// Tells the user that the file cannot be written.
void glTellFileNotWritten(const QString& path);

} // namespace korva
