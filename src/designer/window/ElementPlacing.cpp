#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: no tool can be armed.
void DesignerForm::buildPlacing() {}

// Stand-in: no tool is armed.
bool DesignerForm::TryCreateEl(float&, float&) { return false; }

// Stand-in: no tool is armed.
void DesignerForm::MakeNoElPrepared() {}

} // namespace korva
