#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the common frames hold only the shared controls.
void DesignerForm::buildCommonFrames() {}

} // namespace korva
