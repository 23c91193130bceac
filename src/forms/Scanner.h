// Taking pictures from a scanner into image elements: one scan at a time for the whole program,
// started by an image element's picture menu and polled by the main window's scan timer.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Keeps the image element (control index, window, the record's id) as the target of a scan and
// starts it (scanStart).
void scanBegin(int16_t controlIndex, QWidget* window, RecordData& record);
// Chooses the scanner and starts taking a page; with no scanner the user is told and nothing
// starts.
void scanStart();
// The scan timer's tick: a page that has arrived for a pending scan whose strip is shown is
// saved as a JPEG file in the temporary folder, stored in the target element and the record
// committed.
void scanPoll();
// Closing the database: the pending scan is dropped and the scanner stopped.
void scanDatabaseClosed();
// Forgets the scan and the remembered scanner, as at program start.
void resetScanState();

} // namespace korva
