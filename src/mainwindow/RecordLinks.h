// The record-link strip at the left edge of the record bar: its attachments and links buttons
// under the pointer, their counts, and the menus they open.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

struct RecordLinkCounts {
    int32_t attachments = 0; // "filen" of field -10
    int32_t links = 0;       // ids in field -20
};
RecordLinkCounts recordLinkCounts(const RecordData& record);

// The pointer at (x, y) twips of the strip; button 1 a mouse button is down, 0 none, -1 as
// before. Repaints the strip from its image sheet when the hot button or the button state
// changed, and a release on a button opens that button's menu.
void pvRecordLinksHover(double x, double y, int16_t button);
// Clears the hover look of the user-button bars and of the strip that are not the window
// under the pointer.
void pvResetStripHover(const QWidget* under);

// Forgets the strip's hot button and button state (the program starts afresh).
void resetRecordLinks();

} // namespace korva
