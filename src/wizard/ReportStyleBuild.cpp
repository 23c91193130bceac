/*
 * Builds a report style for a record type, either empty or from an imported template that is bound
 * to the type and then filled with the chosen fields. Template areas carry placeholder elements
 * marked by "specname"; the layout takes each out, copies it once per field and sets the copy's
 * content and place. A table gets data, heading and total rows in three areas and then its
 * grouping, which needs the column edge found by the rows. A form layout stacks caption and value
 * pairs in the record area. The import must come first, since the layout works on the last style
 * in the database.
 */
#include "wizard/ReportStyleBuild.h"

#include "base/ProgramFolders.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "exchange/ReportStyleImport.h"
#include "formula/FormulaCompiler.h"
#include "report/ReportElements.h"
#include "report/ReportGrouping.h"
#include "report/TableFieldStyle.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "store/ValueType.h"

#include <algorithm>
#include <optional>

namespace korva {

namespace {

// Lengths in twips.
constexpr double tableEdge = 40; // the table keeps this much off the style's width
constexpr double columnGap = 100; // between columns, and before the first one when grouped
constexpr double formIndent = 100;
constexpr double formCaptionWidth = 1500;
constexpr double lineGap = 100;
constexpr double formMargin = 100;
constexpr double maxFormImageWidth = 3000;
constexpr double multiLineHeight = 2000;
// Image height as a share of its width, for table cells here and for form values below.
constexpr double tableImageRatio = 0.75;
constexpr double formImageRatio = 0.7;

// Area slots of a style.
constexpr int recordSlot = 0;
constexpr int titleSlot = 3;
constexpr int summarySlot = 4;
constexpr int secondPageTopSlot = 5;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t styleTwips(double twips)
{
    return int32_t(roundHalfEven(twips));
}

// Answers nullptr when the slot names no known area, which callers treat as a part the style does
// not have. The pointer leads into the database's own table, so edits through it change the style
// itself.
ReportArea* styleArea(const ReportStyle& style, int slot)
{
    const int32_t index = repAreaIndex(style.AreaIds[size_t(slot)]);
    return index >= 0 ? &gDatabase.reportAreas[size_t(index)] : nullptr;
}

// Takes the placeholder out of the area, answering a copy of it; none when the area has none.
std::optional<ReportElement> takePlaceholder(ReportArea& area, const QString& mark)
{
    const int32_t index = repFindElementByPar(area, QStringLiteral("specname"), mark);
    if (index < 0)
        return std::nullopt;
    // Copied before the deletion, after which the index no longer stands for this element.
    ReportElement pattern = area.Elements[size_t(index)];
    repDeleteElement(area, index);
    return pattern;
}

// A new element at the end of the area: a copy of the pattern under its own new id, or the
// defaults without one; nullptr when the area is full.
ReportElement* addFromPattern(ReportArea& area, const std::optional<ReportElement>& pattern)
{
    const int32_t index = repAppendElement(area);
    if (index < 0)
        return nullptr;
    ReportElement& element = area.Elements[size_t(index)];
    if (pattern) {
        // The copy overwrites the whole element, including the id it was just given. Without
        // putting that back, the elements made from one pattern would share an id.
        const int32_t id = element.Id;
        element = *pattern;
        element.Id = id;
    }
    return &element;
}

// What the layout needs to know of a field of the record type.
struct FieldFacts {
    int16_t kind = -1;
    bool numeric = false; // a number or a formula, following relations
    QString displayFormat;
};

FieldFacts fieldFacts(int32_t formId, int32_t fieldId)
{
    FieldFacts facts;
    QString params;
    // A field that is not found keeps kind -1 and an empty format, so it is laid out as plain
    // text.
    if (elementKindAndParams(formId, fieldId, facts.kind, params))
        facts.displayFormat = ParGet(params, QStringLiteral("tformat"));
    const int type = qeValueType(frFormIndex(formId), fieldId, true);
    facts.numeric = type == vtNumber || type == vtFormula;
    return facts;
}

// Gives the element a sum over the field in two forms: the compiled one names the field by id and
// the readable one by name. Field 12 called Price is compiled from "repMathOp(12, 0)" and shown as
// "repMathOp(|Price|, |Sum|)". The total takes over the field's display format.
void setTotalFormula(ReportElement& element, int32_t formId, int32_t fieldId, const FieldFacts& facts)
{
    CompiledFormula formula;
    mathCheckFormula(
        QStringLiteral("repMathOp(") + QString::number(fieldId) + QStringLiteral(", 0)"), formula);
    element.Extra = neMakeFormulaValue(
        QStringLiteral("repMathOp(|") + frElementName(fieldId, formId) + QStringLiteral("|, |Sum|)"),
        formula);
    ParSet(element.Props, QStringLiteral("txtformat"), facts.displayFormat);
}

// The order matches marks[] in layOutTableRow, which is indexed by the row.
enum class TableRow { Data, Heading, Total };

// One row of the table: a cell per column in the row's area. Answers the right edge of the
// subtotal field's column (the given edge when that field is no column).
double layOutTableRow(
    ReportArea& area, TableRow row, const ReportStyleChoices& c, double width, double rightEdge)
{
    static const char* const marks[] = { "column_data", "column_title", "column_total" };
    // Taken out before any cell is made, so the placeholder is gone from the area even when the
    // row ends up with no cells.
    const std::optional<ReportElement> pattern = takePlaceholder(area, QString::fromLatin1(marks[int(row)]));
    const double n = double(c.fields.size());
    for (size_t i = 0; i < c.fields.size(); ++i) {
        const ReportStyleField& field = c.fields[i];
        const FieldFacts facts = fieldFacts(c.formId, field.id);
        // Skipping a column leaves the others in place, because positions come from i and not from
        // a running sum.
        if (row == TableRow::Total && (!c.totals || !facts.numeric))
            continue;
        ReportElement* element = addFromPattern(area, pattern);
        if (!element)
            break;
        // With a width of 9040 and three fields the columns are 9000 / 3 = 3000 apart. The first
        // runs from 0 to 3000; the second starts at 3000 + 100 = 3100, is 2900 wide and ends at
        // 6000.
        int32_t left = styleTwips((width - tableEdge) * double(i) / n);
        int32_t cellWidth = styleTwips((width - tableEdge) / n);
        if (i > 0) {
            left += int32_t(columnGap);
            cellWidth -= int32_t(columnGap);
        }
        // A number column is right-aligned in all three rows, so that its heading and totals
        // stand over and under its values; the next column starts a gap after its last digit.
        const bool rightAligned = facts.kind == ElText && facts.numeric;
        // Measured before the indent for grouping below, which moves the left side by 100 and
        // narrows the cell by as much, so the right edge stays the same.
        if (field.id == c.subtotalField)
            rightEdge = left + cellWidth;
        switch (row) {
        case TableRow::Data:
            element->Kind = RepFieldValue;
            if (i == 0 && c.groupField > 0) {
                left += int32_t(columnGap);
                cellWidth -= int32_t(columnGap);
            }
            ParSet(element->Props, QStringLiteral("field"), QString::number(field.id));
            if (facts.kind == ElImage) {
                element->Height = styleTwips(cellWidth * tableImageRatio);
                ParSet(element->Props, QStringLiteral("vary"), QString());
            } else if (rightAligned) {
                ParSet(element->Props, QStringLiteral("talign"), QStringLiteral("1"));
            }
            // Called once the kind and the field are set, as the style is looked up for that
            // field.
            repApplyTableFieldStyle(*element, c.formId);
            break;
        case TableRow::Heading:
            element->Kind = RepStaticText;
            ParSet(element->Props, QStringLiteral("text"), field.name);
            if (rightAligned)
                ParSet(element->Props, QStringLiteral("talign"), QStringLiteral("1"));
            break;
        case TableRow::Total:
            element->Kind = RepFormula;
            setTotalFormula(*element, c.formId, field.id, facts);
            ParSet(element->Props, QStringLiteral("talign"), QStringLiteral("1"));
            break;
        }
        // Set after the switch, so the computed place wins over what the pattern or the table
        // style brought along.
        element->Left = left;
        element->Width = cellWidth;
    }
    return rightEdge;
}

void setUpTableGrouping(int32_t styleIndex, const ReportStyleChoices& c, double rightEdge)
{
    ReportStyle& style = gDatabase.reportStyles[size_t(styleIndex)];
    if (c.groupField > 0) {
        ParSet(style.Options, QStringLiteral("group_by"), QString::number(c.groupField));
        ParSet(style.Options, QStringLiteral("sort_on"), QStringLiteral("1"));
        // The sort key joins record type and field: type 7 grouped by field 12 gives "7;12".
        // Sorting on the group field brings the records of one group together.
        ParSet(style.Options, QStringLiteral("sort"),
            QString::number(c.formId) + QLatin1Char(';') + QString::number(c.groupField));
        // -1 for both stands for grouping without a subtotal.
        int32_t sumField = -1;
        int32_t edge = -1;
        if (c.subtotal && c.subtotalField > 0) {
            sumField = c.subtotalField;
            edge = styleTwips(rightEdge);
        }
        repSetupGrouping(styleIndex, sumField, edge);
    }
    // The grouping set-up took the placeholders it used; the others go.
    ReportArea* records = styleArea(gDatabase.reportStyles[size_t(styleIndex)], recordSlot);
    if (!records)
        return;
    // This runs without grouping too, when the three marks would otherwise stay in the record area
    // as stray elements. The copies returned are not needed.
    for (const char* mark : { "group_header", "group_sum", "group_label" })
        takePlaceholder(*records, QString::fromLatin1(mark));
}

void layOutTable(int32_t styleIndex, const ReportStyleChoices& c, double width)
{
    // The style's full width is the subtotal's edge until a row finds the subtotal field among its
    // columns.
    double rightEdge = styleTwips(width);
    const struct {
        int slot;
        TableRow row;
    } rows[] = { { recordSlot, TableRow::Data }, { secondPageTopSlot, TableRow::Heading },
        { summarySlot, TableRow::Total } };
    for (const auto& r : rows) {
        // The edge is passed from row to row: a row that has no cell for the subtotal field hands
        // on the one it was given. The area is looked up again for each row.
        if (ReportArea* area = styleArea(gDatabase.reportStyles[size_t(styleIndex)], r.slot))
            rightEdge = layOutTableRow(*area, r.row, c, width, rightEdge);
    }
    setUpTableGrouping(styleIndex, c, rightEdge);
}

void layOutForms(int32_t styleIndex, const ReportStyleChoices& c, double width)
{
    ReportStyle& style = gDatabase.reportStyles[size_t(styleIndex)];
    ReportArea* area = styleArea(style, recordSlot);
    if (!area)
        return;
    // A template without the patterns gets default elements in their place.
    const std::optional<ReportElement> captionPattern = takePlaceholder(*area, QStringLiteral("field_title"));
    const std::optional<ReportElement> valuePattern = takePlaceholder(*area, QStringLiteral("field_data"));
    const double margin = c.noMargin ? 0 : formMargin;
    double y = formIndent + margin;
    if (c.columns > 1) {
        // Each column gets its share less the margin: 9000 in 3 columns gives 3000 - 100 = 2900.
        // The option stores the number of columns less one, here 2.
        width = width / c.columns - margin;
        ParSet(style.Options, QStringLiteral("col_n"), QString::number(c.columns - 1));
    }
    for (const ReportStyleField& field : c.fields) {
        ReportElement* caption = addFromPattern(*area, captionPattern);
        if (!caption)
            break;
        caption->Left = int32_t(formIndent);
        caption->Width = int32_t(formCaptionWidth);
        caption->Top = styleTwips(y);
        caption->Kind = RepStaticText;
        ParSet(caption->Props, QStringLiteral("text"), field.name + QLatin1Char(':'));

        ReportElement* value = addFromPattern(*area, valuePattern);
        if (!value)
            break;
        const FieldFacts facts = fieldFacts(c.formId, field.id);
        value->Left = int32_t(formCaptionWidth);
        // What remains beside the caption: a column 2900 wide leaves 2900 - 1500 - 100 = 1300 for
        // the value.
        value->Width = styleTwips(width - formCaptionWidth - formIndent);
        value->Top = styleTwips(y);
        value->Kind = RepFieldValue;
        ParSet(value->Props, QStringLiteral("field"), QString::number(field.id));
        if (facts.kind == ElImage) {
            // The width is capped first, as the height is worked out from it: at the cap of 3000
            // an image is 2100 high.
            value->Width = std::min(value->Width, int32_t(maxFormImageWidth));
            value->Height = styleTwips(value->Width * formImageRatio);
        } else if (facts.kind == ElText && facts.numeric) {
            ParSet(value->Props, QStringLiteral("talign"), QStringLiteral("1"));
        } else if (facts.kind == ElMultiLine) {
            value->Height = int32_t(multiLineHeight);
        }
        repApplyTableFieldStyle(*value, c.formId);
        // The next pair starts below this value, so the height must be final here, after the field
        // style was applied. From y 200 a value 300 high moves the next pair to 600.
        y += value->Height + lineGap;
    }
    // Done last because the frame's height depends on the final y. It is searched for here, since
    // taking out placeholders and adding elements may have moved it.
    const int32_t box = repFindElementByPar(*area, QStringLiteral("specname"), QStringLiteral("box"));
    if (box >= 0) {
        ReportElement& frame = area->Elements[size_t(box)];
        frame.Kind = RepStaticText;
        ParSet(frame.Props, QStringLiteral("text"), QString());
        frame.Left = 0;
        frame.Top = styleTwips(margin);
        frame.Width = styleTwips(width);
        frame.Height = styleTwips(y);
    }
}

} // namespace

QString reportTemplatesPath()
{
    return suGetUserDataFolder() + QStringLiteral("templates.dat");
}

// Ties the style and its areas to the record type and names it. An index outside the table is
// ignored, and slots without an area are passed over.
void bindReportStyle(int32_t styleIndex, int32_t formId, const QString& name)
{
    if (styleIndex < 0 || styleIndex >= gDatabase.reportStyleCount)
        return;
    ReportStyle& style = gDatabase.reportStyles[size_t(styleIndex)];
    ParSet(style.Options, QStringLiteral("formid"), QString::number(formId));
    style.Name = name;
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        if (ReportArea* area = styleArea(style, slot))
            area->FormId = formId;
    }
    // The template's title line prints the new style's name.
    if (ReportArea* title = styleArea(style, titleSlot)) {
        const int32_t line = repFindElementByPar(*title, QStringLiteral("specname"), QStringLiteral("style_title"));
        if (line >= 0) {
            ReportElement& element = title->Elements[size_t(line)];
            // With its mark cleared the line becomes an ordinary text element, which a later
            // search for "style_title" does not find.
            ParSet(element.Props, QStringLiteral("specname"), QString());
            ParSet(element.Props, QStringLiteral("text"), name);
        }
    }
}

void layOutReportStyle(int32_t styleIndex, const ReportStyleChoices& choices)
{
    if (styleIndex < 0 || styleIndex >= gDatabase.reportStyleCount)
        return;
    // The layout is fitted to the width kept in the style's options, which comes from the
    // template, so the template has to be imported before this is called.
    const double width = mathSafeVal(
        ParGet(gDatabase.reportStyles[size_t(styleIndex)].Options, QStringLiteral("width")), false);
    if (choices.formsKind)
        layOutForms(styleIndex, choices, width);
    else
        layOutTable(styleIndex, choices, width);
}

// Answers false when the template cannot be imported, in which case nothing is bound or laid out.
// An empty style needs no template and is left without fields.
bool buildReportStyle(const ReportStyleChoices& choices)
{
    if (choices.emptyStyle) {
        repCreateReportStyle(choices.formId, choices.name);
        return true;
    }
    // The choices are const, so the import is given a variable of its own for the id.
    int32_t templateId = choices.templateId;
    if (!ieImportReportStyle(reportTemplatesPath(), templateId, -1, -1))
        return false;
    // The imported style is taken to be the last one in the table, so nothing may add a style
    // between the import and this line.
    const int32_t styleIndex = gDatabase.reportStyleCount - 1;
    bindReportStyle(styleIndex, choices.formId, choices.name);
    layOutReportStyle(styleIndex, choices);
    return true;
}

} // namespace korva
