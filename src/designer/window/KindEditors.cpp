#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the kind settings have no editors.
void DesignerForm::buildKindEditors() {}

// Stand-in: the list is not edited.
void DesignerForm::EditComboList() {}

// Stand-in: no conflict is looked for.
void DesignerForm::CheckRelSet() {}

// Stand-in: double clicks do nothing.
void DesignerForm::ElementDblClick(int16_t, int16_t) {}

} // namespace korva
