#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the appearance settings have no editors.
void DesignerForm::buildAppearanceEditors() {}

} // namespace korva
