// Icons and pictures of the source's libraries copied into the open database's libraries: each
// is written to a temporary file while the source is open and added after the switch back.
// Icons and pictures are known across databases by their keys: a key the library here holds
// already is not copied again, and a copy keeps its key (a picture also its name).
#pragma once

#include <QString>

namespace korva {

// Empties both queues (at each switch to the source).
void ieClearCopyQueues();
// While the source is open: writes its icon of the key to a temporary file and queues the key.
// An empty key, or one the source's library lacks, is passed over.
void ieQueueLibIcon(const QString& key);
// Adds the queued icons that the library here lacks, makes sure the menu image list holds each
// queued key, and empties the icon queue; run by the switch back.
void ieAddQueuedIcons();
// While the source is open: writes its library picture of the key to a temporary file and
// queues its key and name. An empty key, or one the source's library lacks, is passed over.
void ieQueueLibPicture(const QString& key);
// Adds the queued pictures that the library here lacks and empties the picture queue; run by
// each importer that queued some, after its switch back.
void ieAddQueuedPictures();

} // namespace korva
