/*
 * Prepares a report run in stages that hand their results on through gReportState and the gRep
 * globals. repResolveRecordSet fills the record set, repSelectRecordType narrows it to one record
 * type, repPrepareStyle copies the style with its areas and sorts the chosen records, and
 * repBuildValues works out group marks, value texts and chart data. The order matters: sorting
 * needs the selected records, and values are stored by position in the sorted list. Each value
 * text comes from repElementValue, which first settles which record the element reads and appends
 * a colour tag where rules yield a colour.
 */
#include "report/ReportPipeline.h"

#include "actions/TextFormulaVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/IntMap.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "formula/FormulaFields.h"
#include "query/RecordSets.h"
#include "report/PrinterForm.h"
#include "report/PrinterSetup.h"
#include "report/ReportChartData.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/ReportVars.h"
#include "store/Database.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordReadPlan.h"
#include "store/RecordSort.h"
#include "store/RecordValues.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"
#include "tableview/RuleColors.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int32_t pipelineSetStartSize = 11;   // entries 0 to 10
constexpr double pipelineProgressInterval = 0.4; // seconds
constexpr int32_t pipelineProgressHideFrom = 100;

// Set when the record-set limit was reported, so a resolution tells it once.
bool gRepLimitReported = false;
// Negative until the first update, so that one is not held back by the interval.
double gRepProgressTime = -1; // seconds since midnight of the last update

// The print dialog, while it is loaded; the pipeline draws its progress into the dialog's panel.
constexpr int16_t pipelineFieldKind = 1, pipelineFormulaKind = 2, pipelineSpecialKind = 3;

int32_t pipelineStyleNumber(const QString& key)
{
    return int32_t(roundHalfEven(mathSafeVal(ParGet(gRepStyle.Options, key), true)));
}

// The record R, or the record its "rec_source" names; false when that record may not be shown.
bool pipelineSourceRecord(const RecordData& record, const ReportElement& element, RecordData& source)
{
    const double sourceKind = mathSafeVal(ParGet(element.Props, QStringLiteral("rec_source")), true);
    if (sourceKind == 0) {
        source = record;
        return true;
    }
    int32_t id = 0;
    if (sourceKind == 1) {
        // A fixed id is rounded, while the id from a variable below is cut down to the whole
        // number: 7.6 gives 8 here but 7 there.
        id = int32_t(roundHalfEven(mathSafeVal(ParGet(element.Props, QStringLiteral("rec_source_id")), true)));
    } else if (sourceKind == 2) {
        const QString name = ParGet(element.Props, QStringLiteral("rec_source_var"));
        id = int32_t(std::floor(mathSafeVal(pvGetVarValue(gReportVars, name, false, false, true), true)));
    } else {
        // An unknown source kind still counts as success, so the element is worked out against an
        // empty record and does not print as "Incorrect Record".
        source = RecordData{};
        return true;
    }
    // Only a record named by the element is checked here; the records of the set already passed
    // the access check in repAddRecord.
    if (!neRecordVisible(id))
        return false;
    (void)neLoadQeRec(id, source, false, true); // neRecordVisible checked it just before
    return true;
}

// The field's text for the report; storedFile set when it is the stored file of an image or
// file field, handed on unchanged.
QString pipelineFieldValue(const RecordData& source, const ReportElement& element, bool& storedFile)
{
    const int32_t field = int32_t(roundHalfEven(val(ParGet(element.Props, QStringLiteral("field")))));
    const QString value = qeGetData(source, field);
    const int16_t formIndex = frFormIndex(source.FormId);
    if (formIndex >= 0) {
        // Only a typed image or file field hands its stored file on: a text that merely looks
        // like a file value must not reach a stored file.
        storedFile = neIsFileValue(value) && qeValueType(formIndex, field, false) == vtFile;
        if (storedFile)
            return value;
        // A rich-text value carries its text behind the first Chr(8): "abc" Chr(8) "def" gives
        // "def". Without the mark the text is empty.
        if (frGetElement(field, formAt(formIndex)).Kind == ElRichText) {
            const qsizetype mark = value.indexOf(QChar(8));
            return mark < 0 ? QString() : value.mid(mark + 1);
        }
    }
    // The mere presence of a "txtformat" text turns formatting off; its content is not looked at
    // here.
    const bool noFormat = !ParGet(element.Props, QStringLiteral("txtformat")).isEmpty();
    return qeFieldText(source, field, false, noFormat, element.Props);
}

QString pipelineColourTag(int32_t colorA, int32_t colorB)
{
    return QStringLiteral("\x07" "col" "\x07%1 %2").arg(colorA).arg(colorB);
}

// The value texts of every value element of the area for the record, in element order.
QStringList pipelineAreaValues(const ReportArea& area, const RecordData& record, int32_t slot)
{
    QStringList values;
    values.reserve(repCountValueElements(area));
    // Each search resumes one past the element found, and a negative index ends it. Entry
    // positions therefore match the element order that readers of repValues count by.
    for (int32_t i = repNextValueElement(area, 0); i >= 0; i = repNextValueElement(area, i + 1))
        values.append(repElementValue(record, area.Elements[size_t(i)], slot));
    return values;
}

// Groups are compared by the field's formatted text, so records whose values print alike fall into
// one group.
QString pipelineGroupText(const RecordData& record, int32_t field)
{
    return qeFieldText(record, field, false, false, {});
}

} // namespace

void repShowProgress(int16_t percent)
{
    PrinterForm* dialog = gPrinterFormIfMade();
    const bool dialogShown = dialog && dialog->isVisible();
    const double now = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    // An enabled dialog is taken to mean that its panel is hidden, a disabled one that it is
    // showing. A call that would change this state skips the interval check below.
    const bool hide = percent >= pipelineProgressHideFrom;
    // Updates that do not show or hide the dialog's panel are kept to one per interval; the main
    // window's display keeps its own pace.
    const bool sameState = dialogShown && hide == dialog->isEnabled();
    // The clock restarts at midnight. A time smaller than the last one, such as 0.1 after 86399.9,
    // lets the update through; otherwise the display would stand still for almost a day.
    if (sameState && gRepProgressTime >= 0 && now >= gRepProgressTime && now - gRepProgressTime < pipelineProgressInterval)
        return;
    if (dialogShown)
        dialog->showProgressPanel(percent);
    else
        suShowProgress(percent, txGetText(2701, 0), false);
    gRepProgressTime = now;
}

// Leaves zero entries in both lists; repSetCount alone tells how many are in use. Clearing the
// flag lets the next resolution report the limit again.
void repClearRecordSet()
{
    gReportState.repSetCount = 0;
    gReportState.repSetIds.assign(pipelineSetStartSize, 0);
    gReportState.repSetForms.assign(pipelineSetStartSize, 0);
    gRepLimitReported = false;
}

void repAddRecord(int32_t recordId)
{
    // Keeps spare entries beyond the count and grows both lists together. After a clear, 10 < 50
    // enlarges them from 11 to 101 entries; the next growth comes at count 51, to 152.
    if (int32_t(gReportState.repSetIds.size()) - 1 < gReportState.repSetCount + 50) {
        gReportState.repSetIds.resize(size_t(gReportState.repSetCount) + 101, 0);
        gReportState.repSetForms.resize(size_t(gReportState.repSetCount) + 101, 0);
    }
    // Once the set is full, further records are dropped silently after the one message.
    if (gReportState.repSetCount >= reportRecordSetLimit) {
        if (!gRepLimitReported) {
            gRepLimitReported = true;
            suMsgBox(glFillPlaceholder(txGetText(555, 0), reportRecordSetLimit), MsgBoxExclamation);
        }
        return;
    }
    // Records without access, and below those that fail to load, are left out without a message.
    // Duplicate ids are not filtered, so a record added twice stands in the set twice.
    if (qeRecordAccessById(recordId, false, -1) < 1)
        return;
    RecordData record;
    if (!neLoadQeRec(recordId, record, false, false))
        return;
    gReportState.repSetIds[size_t(gReportState.repSetCount)] = recordId;
    gReportState.repSetForms[size_t(gReportState.repSetCount)] = record.FormId;
    ++gReportState.repSetCount;
}

void repResolveRecordSet(const QString& specification, const RecordData& context)
{
    repClearRecordSet();
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvResolveRecSet(specification, context, gReportVars, ids, count);
    // Only the first count ids belong to the result. The clamp keeps a negative or too large count
    // from resizing beyond the list, and the plan below is built from the trimmed ids.
    ids.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(ids.size()))));
    const RecordReadPlan plan(ids);
    for (const int32_t id : ids)
        repAddRecord(id);
}

// Counts first, then fills, so the lists are sized once. With ids 10, 11, 12 of types 3, 5, 3,
// type 3 gives a count of 2 and gRepRecIds 10, 12, 0. The extra entry means loops must run to
// gRepRecCount, not to the list's size.
void repSelectRecordType(int32_t formId)
{
    int32_t count = 0;
    for (int32_t i = 0; i < gReportState.repSetCount; ++i)
        if (gReportState.repSetForms[size_t(i)] == formId)
            ++count;
    gRepRecCount = count;
    gRepRecIds.assign(size_t(count) + 1, 0);
    gReportState.repRecHeights.assign(size_t(count) + 1, 0);
    gReportState.repRecTops.assign(size_t(count) + 1, 0);
    gReportState.repColFirst.assign(size_t(count) + 1, 0);
    int32_t k = 0;
    for (int32_t i = 0; i < gReportState.repSetCount; ++i)
        if (gReportState.repSetForms[size_t(i)] == formId)
            gRepRecIds[size_t(k++)] = gReportState.repSetIds[size_t(i)];
}

void repPrepareStyle(int32_t styleIndex)
{
    // An index outside the styles in use leaves the run's style as it was. The count is tested
    // besides the size because the list may hold scratch entries.
    if (styleIndex < 0 || styleIndex >= gDatabase.reportStyleCount
        || styleIndex >= int32_t(gDatabase.reportStyles.size()))
        return;
    // Works on a copy, so emptying a slot below does not touch the style in the database.
    gRepStyle = gDatabase.reportStyles[size_t(styleIndex)];
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        int32_t& areaId = gRepStyle.AreaIds[size_t(slot)];
        // The slot's area and rule map from an earlier run stay in place, so AreaIds must be
        // tested for -1 before repAreas is read.
        if (areaId == -1)
            continue;
        const int32_t areaIndex = repAreaIndex(areaId);
        if (areaIndex < 0) {
            areaId = -1; // a slot naming a deleted area prints as empty
            continue;
        }
        ReportArea& area = gReportState.repAreas[size_t(slot)];
        area = gDatabase.reportAreas[size_t(areaIndex)];
        IntMap& map = gReportState.repColorRuleMaps[size_t(slot)];
        txIntMapClear(map);
        for (int32_t i = 0; i < area.ElementCount && i < int32_t(area.Elements.size()); ++i) {
            const ReportElement& element = area.Elements[size_t(i)];
            const int32_t rules = ParGetNum(element.Props, QStringLiteral("cr_1_n"));
            // Stores -1 for an element without rules, which lets repElementValue skip the colour
            // step. A count of 3 stays 3, 0 becomes -1, and a negative count becomes 0, which
            // still counts as having rules.
            txIntMapSet(map, element.Id, rules == 0 ? -1 : std::max(rules, 0));
        }
    }
    winApplyPrinterPar(gRepStyle.Options);
    if (mathSafeVal(ParGet(gRepStyle.Options, QStringLiteral("sort_on")), true) > 0 && gRepRecCount > 1) {
        std::vector<int32_t> order;
        // The order holds positions, not ids: ids 10, 12 with order 1, 0 become 12, 10. The sorted
        // list keeps the spare entry at its end.
        neSortRecords(gRepRecIds, gRepRecCount, ParGet(gRepStyle.Options, QStringLiteral("sort")), order, false);
        std::vector<int32_t> sorted(gRepRecIds.size(), 0);
        for (int32_t i = 0; i < gRepRecCount; ++i)
            sorted[size_t(i)] = gRepRecIds[size_t(order[size_t(i)])];
        gRepRecIds = std::move(sorted);
    }
}

void repBuildValues(bool pageAreasOnly)
{
    // Chart data is set up before the first record is added and closed after the last one.
    repChartSetup();
    const int32_t groupField = pipelineStyleNumber(QStringLiteral("group_by"));
    gReportState.repValues = {};
    gReportState.repGroupMarks.assign(size_t(std::max(gRepRecCount, 0)), 0);
    if (gRepStyle.AreaIds[RepSlot::Record] != -1) {
        const ReportArea& area = gReportState.repAreas[RepSlot::Record];
        const int32_t valueCount = repCountValueElements(area);
        std::vector<QStringList>& values = gReportState.repValues[RepSlot::Record];
        values.assign(size_t(gRepRecCount), QStringList{});
        gRepGroupFirst = gRepRecCount - 1;
        gRepGroupLast = 0;
        // A sliding window over the group texts of the previous, current and next record. For A,
        // A, B the marks are 2 (first), 4 (last) and 6 (both); a record with equal neighbours gets
        // 1.
        QString keyBefore, key, keyAfter;
        const RecordReadPlan plan({gRepRecIds.begin(), gRepRecIds.begin() + gRepRecCount});
        for (int32_t k = 0; k < gRepRecCount; ++k) {
            RecordData record;
            (void)neLoadQeRec(gRepRecIds[size_t(k)], record, false, false); // an unreadable record prints as an empty one
            int32_t& mark = gReportState.repGroupMarks[size_t(k)];
            if (groupField > 0) {
                if (k == 0) {
                    keyAfter = pipelineGroupText(record, groupField);
                    // The suffix makes the first record differ from its made-up predecessor, so it
                    // opens a group; "end" below closes the last group in the same way.
                    key = keyAfter + u"zero";
                }
                keyBefore = key;
                key = keyAfter;
                if (k < gRepRecCount - 1) {
                    RecordData next;
                    (void)neLoadQeRec(gRepRecIds[size_t(k) + 1], next, false, false); // an unreadable record prints as an empty one
                    keyAfter = pipelineGroupText(next, groupField);
                } else {
                    keyAfter = key + u"end";
                }
                // The group bounds are set before the record's values are built, because report
                // formulas read them. gRepGroupLast moves on only when the group's last record is
                // reached.
                if (key != keyBefore) {
                    mark += RepGroupMark::First;
                    gRepGroupFirst = k;
                }
                if (keyAfter != key) {
                    mark += RepGroupMark::Last;
                    gRepGroupLast = k;
                }
                if (mark == 0)
                    mark = RepGroupMark::Inside;
            }
            // Empty texts keep the list as long as the area's value elements, so indexing still
            // works. Group marks and chart data are built in either case.
            if (pageAreasOnly)
                values[size_t(k)] = QStringList(valueCount, QString());
            else
                values[size_t(k)] = pipelineAreaValues(area, record, RepSlot::Record);
            repChartAddRecord(record);
        }
        repChartClose();
    }
    RecordData first;
    if (gRepRecCount > 0)
        (void)neLoadQeRec(gRepRecIds[0], first, false, false); // an unreadable record prints as an empty one
    // These slots come after the record loop, so their formulas see the bounds the loop left
    // behind. Without records they get empty texts in the usual number.
    for (int slot = RepSlot::PageTop; slot < reportStyleSlots; ++slot) {
        if (gRepStyle.AreaIds[size_t(slot)] == -1)
            continue;
        const ReportArea& area = gReportState.repAreas[size_t(slot)];
        gReportState.repValues[size_t(slot)] = {gRepRecCount > 0 ? pipelineAreaValues(area, first, slot)
                                                      : QStringList(repCountValueElements(area), QString())};
    }
}

QString repElementValue(const RecordData& record, const ReportElement& element, int32_t slot)
{
    RecordData source;
    if (!pipelineSourceRecord(record, element, source))
        return QStringLiteral("Incorrect Record");
    QString result;
    switch (element.Kind) {
    case pipelineFieldKind: {
        bool storedFile = false;
        result = pipelineFieldValue(source, element, storedFile);
        // Returns before the colour step, since an appended tag would alter the stored file value.
        if (storedFile)
            return result;
        break;
    }
    case pipelineFormulaKind: {
        const CompiledFormula formula = neParseFormulaValue(element.Extra);
        result = cstr(mathSafeVal(mathCalcFieldWithVars(source, -1, formula, gReportVars), true));
        break;
    }
    case pipelineSpecialKind:
        if (mathSafeVal(ParGet(element.Props, QStringLiteral("spec")), true) == 14)
            result = ieExpandTextFormula(ParGet(element.Props, QStringLiteral("specvar")), record, gReportVars);
        break;
    default:
        return {};
    }
    if (slot >= 0 && slot < reportStyleSlots
        && txIntMapGet(gReportState.repColorRuleMaps[size_t(slot)], element.Id, false) != -1) {
        int32_t colorA = -1, colorB = -1, ruleCount = 0;
        // The rules are judged on the source record, which may differ from the record being
        // printed. One colour is enough for a tag, with -1 standing for the unset one.
        tsGetRuleColors(source, element.Props, 1, colorA, colorB, ruleCount);
        if (colorA != -1 || colorB != -1)
            result += pipelineColourTag(colorA, colorB);
    }
    return result;
}

} // namespace korva
