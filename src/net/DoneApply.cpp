#include "net/DoneApply.h"

#include "store/FolderInfo.h"

namespace korva {

// Stand-in: broadcasts are not applied yet.
void netApplyDone(const QString&) {}
// Stand-in: broadcasts are not applied yet.
void netApplyFolderChange(int32_t, const QString&, const QString&) {}
// Stand-in: broadcasts are not applied yet.
void netChangeFolder(FolderInfo&, const QString&, const QString&) {}
// Stand-in: broadcasts are not applied yet.
void netShowFolderRecords(FolderInfo&, int32_t) {}

} // namespace korva
