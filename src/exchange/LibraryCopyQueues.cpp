#include "exchange/LibraryCopyQueues.h"

namespace korva {

// Stand-in: nothing is queued, so there is nothing to empty.
void ieClearCopyQueues() {}

// Stand-in: the source's icon is not copied.
void ieQueueLibIcon(const QString&) {}

// Stand-in: no icon is queued.
void ieAddQueuedIcons() {}

// Stand-in: the source's picture is not copied.
void ieQueueLibPicture(const QString&) {}

// Stand-in: no picture is queued.
void ieAddQueuedPictures() {}

} // namespace korva
