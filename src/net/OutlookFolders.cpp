#include "net/OutlookFolders.h"

namespace korva {

// Stand-in: there is no mail client to read folders from yet; the choice counts as cancelled.
QString netOutlookInputFolder(const QString& defaultFolder)
{
    return defaultFolder;
}

} // namespace korva
