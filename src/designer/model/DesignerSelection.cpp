#include "designer/model/DesignerSelection.h"

#include "common/ParamString.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

namespace korva {

// Stand-in: selecting changes nothing yet.
void glSelectDesignerObject(int16_t, int16_t) {}

// Stand-in: selecting changes nothing yet.
void glSelectElements(int16_t, const std::vector<ElementDef>&) {}

// Stand-in: the panel shows nothing yet.
void edShowSelectionProperties() {}

// Stand-in: the panel shows nothing yet.
void edSwitchPropertyObject() {}

// Stand-in: the handles stay where they are.
void glPlaceSelectionHandles() {}

// Stand-in: no guide lines are shown.
void glShowGuideLines(bool, bool, bool) {}

// Stand-in: the Edit commands keep their state.
void glUpdateEditCommands() {}

// Stand-in: Paste keeps its state.
void glUpdatePasteEnabled() {}

// Stand-in: the selection stays.
void glSheetShown(int32_t, bool) {}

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
