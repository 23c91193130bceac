#include "designer/window/DesignerForm.h"

#include "platform/ui/Menu.h"
#include "platform/ui/Toolbar.h"

namespace korva {

// Stand-in: the tool bars are empty and the window has only its Forms menu.
void DesignerForm::buildBars()
{
    mnuForms = new ui::Menu(this);
    mnuForms->setObjectName(QStringLiteral("mnuForms"));
}

// Stand-in: the captions are the placeholders.
void DesignerForm::SetDesignerCaptions() {}

} // namespace korva
