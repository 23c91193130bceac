/*
 * Defines the shown folder's record state, which starts out empty.
 */
#include "store/CurrentFolder.h"

namespace korva {

bool gCurFolderNoRecords = true;
int32_t gCurFolderRecCount = 0;
std::vector<int32_t> gCurFolderRecs;

} // namespace korva
