/*
 * Rebuilds a report style's record area for grouping, in an order that matters: the existing
 * elements move down first, the group header takes the strip this frees, the area is measured to
 * find the second line, and only then are the total's label and sum placed below it. sumFieldId
 * and rightEdge pass values both ways, so a caller that reuses its variables for another style
 * keeps the field and edge found first.
 */
#include "report/ReportGrouping.h"

#include "base/LanguageTexts.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FieldPicker.h"
#include "formula/FormulaCompiler.h"
#include "platform/ui/PageCanvas.h"
#include "report/AreaRender.h"
#include "report/ReportElements.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/ReportModel.h"

#include <QImage>

#include <algorithm>

namespace korva {

namespace {

// The element carrying the placeholder mark, or a new one at the end of the area; -1 when the
// area is full.
int32_t groupingElement(ReportArea& area, const QString& mark)
{
    const int32_t found = repFindElementByPar(area, QStringLiteral("specname"), mark);
    return found >= 0 ? found : repAppendElement(area);
}

// The height of the area as the designer draws it: measured at the screen's resolution, on a
// surface of its own, so that no window needs to be loaded.
int32_t groupingMeasuredHeight(ReportArea& area)
{
    // Only the height is used, so a tiny surface is enough.
    QImage surface(16, 16, QImage::Format_ARGB32_Premultiplied);
    surface.setDotsPerMeterX(3780); // 96 dpi
    surface.setDotsPerMeterY(3780);
    ui::PageCanvas canvas(surface);
    return repRenderArea(canvas, area, 0, 0, {}, true, true, 0).height;
}

// The stored formula of the group total of the field: compiled from the field id, shown with the
// field's name.
QString groupSumFormulaValue(int32_t fieldId, const QString& fieldName)
{
    CompiledFormula formula;
    // For field 17 named Price the compiled text is "subMathOp(17, 0)", while the stored text
    // reads "subMathOp(|Price|, |Sum|)".
    mathCheckFormula(QStringLiteral("subMathOp(") + QString::number(fieldId) + QStringLiteral(", 0)"), formula);
    return neMakeFormulaValue(QStringLiteral("subMathOp(|") + fieldName + QStringLiteral("|, |Sum|)"), formula);
}

} // namespace

void repSetupGrouping(int32_t styleIndex, int32_t& sumFieldId, int32_t& rightEdge)
{
    if (styleIndex < 0
        || styleIndex
            >= std::min<int32_t>(gDatabase.reportStyleCount, int32_t(gDatabase.reportStyles.size())))
        return;
    ReportStyle& style = gDatabase.reportStyles[size_t(styleIndex)];
    const int32_t areaIndex = repAreaIndex(style.AreaIds[0]);
    if (areaIndex < 0)
        return;
    ReportArea& area = gDatabase.reportAreas[size_t(areaIndex)];
    const int32_t groupFieldId = int32_t(roundHalfEven(mathSafeVal(ParGet(style.Options, QStringLiteral("group_by")), false)));

    ParSet(style.Options, QStringLiteral("group_line0"), QStringLiteral("450"));
    // Done before the header is fetched, so that a new header is not moved as well; a top of 100
    // becomes 650.
    for (int32_t i = 0; i < repElementsInUse(area); ++i)
        area.Elements[size_t(i)].Top += 450 + 100;

    const int32_t header = groupingElement(area, QStringLiteral("group_header"));
    if (header >= 0) {
        // Appending can resize the element vector, so each reference is taken after its own
        // groupingElement call and not kept across the next.
        ReportElement& element = area.Elements[size_t(header)];
        element.Kind = RepFieldValue;
        ParSet(element.Props, QStringLiteral("field"), QString::number(groupFieldId));
        // Clearing the mark makes this an ordinary element, which a later search for the mark no
        // longer finds.
        ParSet(element.Props, QStringLiteral("specname"), QString());
        element.Left = 0;
        element.Top = 200;
    }
    // Measured with the header in place but before the label and sum are positioned: a height of
    // 1200 puts the line at 1250 and the total at 1300.
    const int32_t secondLine = groupingMeasuredHeight(area) + 50;
    ParSet(style.Options, QStringLiteral("group_line1"), QString::number(secondLine));

    if (sumFieldId == 0)
        sumFieldId = suPickField(area.FormId, 0, txGetText(1558, 0), txGetText(1558, 1), QString(), -1);
    // Without a field to total the work ends here, with the header and both lines already set.
    if (sumFieldId <= 0)
        return;
    if (rightEdge == -1)
        rightEdge = int32_t(roundHalfEven(mathSafeVal(ParGet(style.Options, QStringLiteral("width")), false) - 40));
    const QString fieldName = frElementName(sumFieldId, area.FormId);

    const int32_t label = groupingElement(area, QStringLiteral("group_label"));
    if (label >= 0) {
        ReportElement& element = area.Elements[size_t(label)];
        element.Kind = RepStaticText;
        element.Width = 2000;
        // With a right edge of 10960 the label runs from 7960 to 9960, where the sum begins and
        // runs on to 10960.
        element.Left = rightEdge - 3000;
        element.Top = secondLine + 50;
        ParSet(element.Props, QStringLiteral("text"), txGetText(1572, 0) + QLatin1Char(' ') + fieldName + QLatin1Char(':'));
        ParSet(element.Props, QStringLiteral("specname"), QString());
    }
    const int32_t sum = groupingElement(area, QStringLiteral("group_sum"));
    if (sum >= 0) {
        ReportElement& element = area.Elements[size_t(sum)];
        element.Kind = RepFormula;
        element.Left = rightEdge - 1000;
        element.Top = secondLine + 50;
        element.Width = 1000;
        element.Extra = groupSumFormulaValue(sumFieldId, fieldName);
        int16_t kind = 0;
        QString fieldParams;
        (void)elementKindAndParams(area.FormId, sumFieldId, kind, fieldParams); // a field the form lacks gives no text format
        ParSet(element.Props, QStringLiteral("txtformat"), ParGet(fieldParams, QStringLiteral("tformat")));
        ParSet(element.Props, QStringLiteral("specname"), QString());
    }
}

} // namespace korva
