#include "store/CurrentFolder.h"

namespace korva {

bool gCurFolderNoRecords = true;
int32_t gCurFolderRecCount = 0;

} // namespace korva
