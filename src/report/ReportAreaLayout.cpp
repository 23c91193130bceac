/*
 * Turns the fields of a form into the elements of a report area, carrying over position, font,
 * colours and border. One pass over the form's elements filters by position and sheet, adds an
 * element for a field that passes and fills it in place. The counter of added elements serves as
 * the next index, the limit check and, at the end, the area's element count.
 */
#include "report/ReportAreaLayout.h"

#include "base/FontText.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "forms/ElementControls.h"
#include "report/ReportElements.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ReportModel.h"

#include <algorithm>

namespace korva {

void repAreaFromForm(int32_t formIndex, ReportArea& area, int32_t sheetFilter)
{
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return;
    const FormDef& form = formAt(formIndex);
    area.Height = form.Height;
    area.FormId = form.Id;
    int32_t added = 0;
    // A negative element count is taken as 0, and a count beyond the stored elements stops at
    // their end.
    const auto fields
        = std::min<size_t>(size_t(std::max<int16_t>(form.ElementCount, 0)), form.Elements.size());
    for (size_t e = 0; e < fields && added < reportElementLimit; ++e) {
        const ElementDef& field = form.Elements[e];
        // A field that starts exactly at the form's width is still taken; one further right is
        // left out.
        if (field.Left > form.Width)
            continue;
        const int32_t sheetIndex = frPartIndexById(int16_t(formIndex), field.SheetId);
        if (sheetFilter >= 0 && sheetIndex != sheetFilter)
            continue;
        // Stacking at a form height of 4000 moves a field at 150 on sheet index 2 to 8150; without
        // stacking it lands at 450.
        const int32_t shift = sheetFilter == -2 ? sheetIndex * form.Height : 300;
        repAddElement(area, added);
        ReportElement& element = area.Elements[size_t(added)];
        element.Width = field.Width;
        element.Height = field.Height;
        element.Left = field.Left;
        element.Top = field.Top + shift;
        ParSet(element.Props, QStringLiteral("font"), suFontToText(field.Font));
        ParSet(element.Props, QStringLiteral("talign"), QString::number(field.TextAlign));
        ParSet(element.Props, QStringLiteral("col"), QString::number(field.ForeColor));
        ParSet(element.Props, QStringLiteral("bkcol"), QString::number(field.BackColor));
        ParSet(element.Props, QStringLiteral("linew"), QString::number(glClamp(field.Border, 0, 1)));
        if (neElementHoldsData(field, false)) {
            element.Kind = RepFieldValue;
            ParSet(element.Props, QStringLiteral("field"), QString::number(field.Id));
        } else {
            element.Kind = RepStaticText;
            ParSet(element.Props, QStringLiteral("text"), field.Name);
        }
        ++added;
    }
    ParSet(area.Options, QStringLiteral("onlyform"), QStringLiteral("1"));
    area.ElementCount = int16_t(added);
}

} // namespace korva
