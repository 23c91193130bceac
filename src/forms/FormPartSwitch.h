// Switching the page (part) of the form a window shows.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Shows the part on the window and redraws its tab strip; keepSelection keeps the designer's
// selected elements.
void frSetPart(QWidget* window, const RecordData& record, int32_t part, bool keepSelection);

} // namespace korva
