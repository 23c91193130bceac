/*
 * Carries a grid field's table layout into a report element and then overrides its fonts and 3D
 * grid for the report, all within the element's Props string.
 */
#include "report/TableFieldStyle.h"

#include "base/FontText.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ReportModel.h"
#include "tableview/TableStyleKeys.h"

namespace korva {

void repApplyTableFieldStyle(ReportElement& element, int32_t formId)
{
    int16_t kind = -1;
    QString fieldParams;
    if (!elementKindAndParams(formId, ParGetNum(element.Props, QStringLiteral("field")), kind, fieldParams)
        || kind != ElRelationGrid)
        return;
    // The copy comes first, so that the fonts and the grid setting written below replace the
    // copied ones.
    tsCopyStyleKeys(element.Props, fieldParams, false);
    FontSpec font = suTextToFont(gProgram.areaFont);
    font.Size = 8;
    const QString fontText = suFontToText(font);
    const int32_t columns = ParGetNum(element.Props, QStringLiteral("ts_col_n"));
    for (int32_t i = 0; i < columns; ++i) {
        // The index leads to an id, and the font key is named by that id: if "ts_col_id0" holds 7,
        // the font goes to "ts_col_font7".
        const QString columnId = ParGet(element.Props, QStringLiteral("ts_col_id") + QString::number(i));
        if (!gParFound)
            break; // a damaged column count: the columns end with their ids
        ParSet(element.Props, QStringLiteral("ts_col_font") + columnId, fontText);
    }
    ParSet(element.Props, QStringLiteral("ts_header_font"), fontText);
    ParSet(element.Props, QStringLiteral("ts_grid3d"), QStringLiteral("0"));
}

} // namespace korva
