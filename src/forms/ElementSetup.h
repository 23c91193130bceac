// Setting up one element's control from the element's definition.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

// The window's FormFormI must name the form already.
void frSetEl(QWidget* window, int16_t formIndex, QWidget* control, int16_t elementIndex, bool designMode);

} // namespace korva
