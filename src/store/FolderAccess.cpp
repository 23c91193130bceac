// Until folder access rules are read, every user has full rights on every folder.
#include "store/FolderAccess.h"

namespace korva {

int16_t qeRootAccess(const FolderInfo&, int32_t, int16_t) { return 3; }

int16_t qeFolderAccess(int32_t, int32_t, int16_t) { return 3; }

} // namespace korva
