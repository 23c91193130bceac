#include "designer/window/DesignerForm.h"

#include "platform/ui/Placement.h"
#include "platform/ui/TreeView.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

namespace korva {

void DesignerForm::buildFormsTree()
{
    FormsList = ui::placeControl<ui::TreeView>(this, "FormsList", 0, 0, 2400, 8100);
}

// Stand-in: one node per form, keyed "form" + id, no images or menu.
void DesignerForm::SetFormsList()
{
    FormsList->Clear();
    const int32_t count = std::clamp<int32_t>(gFormCount, 0, formLimit);
    for (int32_t i = 0; i < count; ++i) {
        const FormDef& form = formAt(i);
        FormsList->AddNode(QString(), ui::Relation::Last, QStringLiteral("form") + QString::number(form.Id), form.Name);
    }
}

} // namespace korva
