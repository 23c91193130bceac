#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the sheet and order controls are not wired.
void DesignerForm::buildSheetEditors() {}

} // namespace korva
