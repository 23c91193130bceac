// Until the folder chooser window exists, choosing answers as a cancelled chooser does.
#include "shell/FolderPicker.h"

namespace korva {

int32_t suPickFolder(int32_t defaultFolderId, const QString&, bool&, bool, bool, const QString&)
{
    return defaultFolderId;
}

} // namespace korva
