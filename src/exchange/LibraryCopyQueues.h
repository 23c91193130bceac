// Icons and pictures of the source's libraries copied into the open database's libraries: each
// is written to a temporary file while the source is open and added after the switch back.
#pragma once

#include <QString>

namespace korva {

// Empties both queues (at each switch to the source).
void ieClearCopyQueues();
void ieQueueLibIcon(const QString& key);
// Adds the queued icons that the library here lacks; run by the switch back.
void ieAddQueuedIcons();
void ieQueueLibPicture(const QString& key);
// Adds the queued pictures that the library here lacks; run by each importer that queued some.
void ieAddQueuedPictures();

} // namespace korva
