// Where the folder, record and list pickers open.
#pragma once

class QWidget;

namespace korva {

// Places the picker window beside the formula editor (the window named "CodeForm") while that
// is on screen: just right of it, bottom-aligned with it and flush with the screen edges when it
// would not fit; else in the
// middle of the screen.
void suPlacePickerWindow(QWidget* window);

} // namespace korva
