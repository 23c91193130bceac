// The element controls of the main window's record canvas.
#pragma once

class QWidget;

namespace korva {

// Unlocks the canvas's text boxes and hides its combo boxes and their pictures, as a freshly
// prepared work mode wants them.
void resetCanvasElements(QWidget* window);

} // namespace korva
