#include "forms/ElementOfControl.h"

#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "store/FormDef.h"

namespace korva {

const ElementDef* elementOfControl(QWidget* window, int16_t kind, int16_t controlIndex)
{
    if (!window)
        return nullptr;
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0 || formIndex + 1 >= formSlots)
        return nullptr;
    const FormDef& form = formAt(formIndex);
    // The look-up answers 0 also when there is no such element: the kind tells them apart.
    const auto element = size_t(frElementIndexOfCtl(formIndex, kind, controlIndex));
    if (element >= form.Elements.size() || form.Elements[element].Kind != kind)
        return nullptr;
    return &form.Elements[element];
}

} // namespace korva
