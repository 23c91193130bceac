// Taking pictures from a scanner into image elements.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Keeps the image element (control index, window, the record's id) as the target of a scan and
// starts it.
void scanBegin(int16_t controlIndex, QWidget* window, RecordData& record);
// Takes over a finished scan for the image element that asked for it.
void scanPollScanner();

} // namespace korva
