// Choosing a folder of the mail client's folders, as a reference of two lines.
#pragma once

#include <QString>

namespace korva {

// The chosen folder's reference (two lines separated by CR LF); the default when cancelled.
QString netOutlookInputFolder(const QString& defaultFolder);

} // namespace korva
