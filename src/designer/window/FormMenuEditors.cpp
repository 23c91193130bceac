#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the pop-up menu and form settings controls are not wired.
void DesignerForm::buildFormMenuEditors() {}

// Stand-in: the controls keep their visibility.
void DesignerForm::FormPopupUpdateFieldsVisiblity() {}

} // namespace korva
