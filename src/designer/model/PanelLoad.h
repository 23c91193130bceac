// Loading the property panel from the object it shows and storing it back: the settings common
// to every element (the form's own and each kind's are loaded by their sections).
#pragma once

#include <cstdint>

namespace korva {

// Fills the whole panel from the object named by gPropFormIndex, gPropElementType and
// gPropElementIndex.
void edLoadPropertyPanel();
// Writes the panel back into the object's record and parameter string.
void edStorePropertyPanel();
// The scaling modes 0..6 the anchor toggles ScButt(0..2) and ScButt(3..5) read as.
int16_t edReadHScaleMode();
int16_t edReadVScaleMode();
// Shows or hides rule row 0 (visibility) or 1 (edit).
void glShowEventRow(int16_t row, bool visible);

} // namespace korva
