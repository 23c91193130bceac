#include "store/FolderTreeList.h"

namespace korva {

void lstAddRec(int32_t&) {}

void qeRootChanged(const FolderInfo&) {}

} // namespace korva
