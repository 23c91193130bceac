#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the multi-selection page is empty.
void DesignerForm::buildMultiSelection() {}

} // namespace korva
