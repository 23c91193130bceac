#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the canvas does not answer the mouse.
void DesignerForm::buildCanvasMouse() {}

} // namespace korva
