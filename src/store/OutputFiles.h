// Files the program writes from the open database: exports, outputs, documents, saved-out files.
#pragma once

#include <QString>

namespace korva {

// Readies path to be written with content of the open database, before anything is written:
// it gets the database file's permissions (see engine::prepareFileLike), so an owner-only
// database never turns into an export readable to other users. Nothing is done while no local
// database file is open. Answers "" when the file may be written, otherwise the reason.
QString prepareOutputFile(const QString& path);
// The same for a writer that tells the user itself: when the file cannot be readied, says why
// and answers false.
bool readyOutputFile(const QString& path);

} // namespace korva
