// Combo elements: their lists and their events.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Fills the element's control with its items.
void frFillCombo(QWidget* window, int16_t formIndex, int16_t elementIndex, const RecordData& record);

} // namespace korva
