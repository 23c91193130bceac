#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the kind frames are empty.
void DesignerForm::buildKindFrames() {}

} // namespace korva
