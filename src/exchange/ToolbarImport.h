// Taking over a user toolbar saved in a toolbar file.
#pragma once

#include <QString>

namespace korva {

// Replaces the open database's user toolbar with the one saved in the file; quiet asks
// nothing. True when a toolbar was taken over. Until toolbar files are read, none is.
bool ieImportToolbar(const QString& path, bool quiet);

} // namespace korva
