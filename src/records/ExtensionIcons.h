// The small icon of each file extension, kept in the main window's image list under "ext:" and
// the extension for the attachment lists.
#pragma once

#include <QString>

namespace korva {

// Makes sure the image list holds the small icon of the file's extension (as the name spells it).
void qeEnsureExtIcon(const QString& fileName);

} // namespace korva
