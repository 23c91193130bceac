// Where the folder, record and list pickers open.
#pragma once

class QWidget;

namespace korva {

// Places the picker window beside the formula editor while that is on screen, else in the
// middle of the screen.
void suPlacePickerWindow(QWidget* window);

} // namespace korva
