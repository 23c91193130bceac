#include "store/FolderInfo.h"

namespace korva {

FolderInfo gCurFolder;

} // namespace korva
