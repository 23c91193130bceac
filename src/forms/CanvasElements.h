// Where the element controls lie on a window's form canvas: at their stored places, or for a
// form stretched to the window, spread by each element's anchoring.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

// Moves every element control of the window's form (the window's FormFormI; formIndex is not
// read). A stretched form grows with the window in run mode and never shrinks below its design.
void frPlaceElements(QWidget* window, int16_t formIndex, bool designMode);
// Position and size along one axis of a stretched form, twips, by the anchoring mode 0..6:
// scale is the form's growth, extent and designExtent the available and the designed length.
// Any other mode leaves position and size as they were.
void frAnchorCoord(float& position, float& size, int16_t mode, float scale, float storedPosition, float storedSize,
    float extent, float designExtent);

// Unlocks the canvas's text boxes and hides its combo boxes and their pictures, as a freshly
// prepared work mode wants them.
void resetCanvasElements(QWidget* window);

} // namespace korva
