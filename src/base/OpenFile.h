// Opening a file for one operation, with the program's message when that fails.
#pragma once

#include <QString>

class QFile;

namespace korva {

// Opens the file at the path for reading (forInput) or writing; on failure shows the error
// with the path, the direction, the caller's label and the error number, and answers false.
bool suOpenFile(QFile& file, const QString& path, bool forInput, const QString& label);

} // namespace korva
