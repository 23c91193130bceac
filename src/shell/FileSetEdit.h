// Editing a file set: the sources of files an operation takes, one per line.
#pragma once

#include <QString>

namespace korva {

// The edited file-set text; the text as given when cancelled or when no settings dialog is free.
QString suEditFileSet(const QString& fileSet);

} // namespace korva
