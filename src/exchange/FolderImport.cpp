#include "exchange/FolderImport.h"

#include "store/FolderInfo.h"

namespace korva {

// Stand-in: the folder's icons are not copied.
void ieQueueFolderIcons(const FolderInfo&) {}

// Stand-in: no folder property is imported.
void ieImportFolderProps(const QString&) {}

// Stand-in: no folder is imported.
void ieImportFolderTree(const QString&, int32_t&, int32_t&) {}

} // namespace korva
