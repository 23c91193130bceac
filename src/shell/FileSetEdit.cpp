#include "shell/FileSetEdit.h"

namespace korva {

// Stand-in: the file-set page of the settings dialog is not built yet; the text comes back as
// given, as from a cancelled dialog.
QString suEditFileSet(const QString& fileSet)
{
    return fileSet;
}

} // namespace korva
