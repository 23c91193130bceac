#include "designer/DesignerSelection.h"

#include "common/ParamString.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

namespace korva {

int16_t gPropElementType = -1;
int32_t gPropObjectId = -1;

// The designer's model (selection, clipboard, property panel) is not built yet: selecting
// and showing properties change nothing.
void glSelectDesignerObject(int16_t, int16_t) {}

void glUpdatePasteEnabled() {}

void edShowSelectionProperties() {}

void glClearJustCreated()
{
    const int32_t count = std::clamp<int32_t>(gFormCount, 0, formLimit);
    for (int32_t i = 0; i < count; ++i) {
        FormDef& form = formAt(i);
        if (ParGetNum(form.Params, QStringLiteral("just_created")) != 0)
            ParSet(form.Params, QStringLiteral("just_created"), QStringLiteral("0"));
    }
}

} // namespace korva
