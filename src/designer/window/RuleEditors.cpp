#include "designer/window/DesignerForm.h"

namespace korva {

// Stand-in: the rule and action rows are not wired.
void DesignerForm::buildRuleEditors() {}

// Stand-in: the rule rows keep their state.
void DesignerForm::SetEVControls() {}

} // namespace korva
