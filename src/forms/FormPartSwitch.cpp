#include "forms/FormPartSwitch.h"
#include "actions/FormParts.h"

#include "actions/ActionRunner.h"
#include "common/ParamString.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerSelection.h"
#include "forms/EditStates.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/FormHost.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "forms/RecordFill.h"
#include "formula/FormulaFields.h"
#include "report/RichTextToolbar.h"
#include "store/FormDef.h"
#include "store/RecordData.h"

namespace korva {

void frSetPart(QWidget* window, const RecordData& shownRecord, int32_t part, bool keepSelection)
{
    FormHost* host = formHost(window);
    FormWindowState& state = formWindowState(window);
    if (!host || state.FormFormI < 0)
        return;
    const FormDef& form = formAt(state.FormFormI);
    if (part < 0 || part >= formPartCount(form))
        return;
    // The part's values are shown in the record and its rules may read the record: it is the
    // window's own record, which the tab strip passes as it holds it.
    auto& record = const_cast<RecordData&>(shownRecord);
    const int32_t previous = state.FormFormPart;
    state.FormFormPart = part;

    const auto ownColour = [&form](int32_t p) {
        return ParGetNum(form.Params, QStringLiteral("sheet_col_use") + QString::number(p)) == 1;
    };
    // Painting the background clears the canvas: the designer's grid dots go back on it.
    if (ownColour(part) || ownColour(previous)) {
        frPaintFormBack(host->MainPic);
        if (isDesignerWindow(window))
            edDrawGrid();
    }

    frFillPartValues(window, record, int16_t(part));
    int16_t accessLevel = -1;
    frApplyPartEditStates(window, record, int16_t(part), accessLevel);
    pvDrawFormTabs(window, record);
    mathCacheBegin();
    frApplyPartVisibility(window, record, int16_t(part), int16_t(previous));
    mathCacheEnd();

    if (isMainWindow(window))
        frFocusFirstElement();
    rtfPlaceToolbar(window);
    if (isDesignerWindow(window))
        glSheetShown(part, keepSelection);
    if (!host->Design) {
        const QString script = ParGet(form.Params, QStringLiteral("sheet_script") + QString::number(part));
        if (!script.isEmpty())
            pvRunActionLineSimple(script, record, window);
    }
}

} // namespace korva
