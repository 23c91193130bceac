#include "forms/ImageElements.h"

namespace korva {

// Stand-in: changing, showing and deleting pictures come with the image elements; their events
// change nothing and open no picture menu yet.
void elsImageDblClick(int16_t, QWidget*, RecordData&) { }
void elsImageKeyPress(int16_t, QWidget*, RecordData&, int) { }
void elsImageMouseUp(int16_t, QWidget*, RecordData&, int16_t, int16_t, double, double) { }
void elsImageMenuAction(int16_t, QWidget*, RecordData&, const QString&) { }

// Stand-in: storing a picture file in an image element is not built yet; nothing changes.
void elsStoreImage(int16_t, QWidget*, RecordData&, const QString&, const QString&) { }

} // namespace korva
