/*
 * Turns a record's linked records into one string: their texts joined by commas, then, when the
 * style defines columns, a table block split by a control character. The links are fetched and
 * sorted first, and each linked record is loaded once, so the joined text and the table cells read
 * the same copies. Row range formulas and cell colours go through the window layer's link, so
 * without windows the formulas stay unexpanded and no colour is added.
 */
#include "store/RelationListText.h"

#include "base/TextCodec.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/TableStyleList.h"
#include "store/ValueType.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korva {

namespace {

constexpr QChar blockSeparator = QChar(8);

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int32_t wholeNumber(const QString& text) { return int32_t(std::nearbyint(mathClampLong(mathSafeVal(text, false)))); }

// The style's row range "ts_recint0".."ts_recint1", text formulas expanded for the record.
void rowRange(const QString& styleText, const RecordData& record, int32_t rows, int32_t& first, int32_t& last)
{
    first = 0;
    last = rows - 1;
    if (ParGetNum(styleText, QStringLiteral("ts_recint")) != 1)
        return;
    const auto bound = [&](const char* key) {
        return wholeNumber(
            recordViewLink().styleTextFormula(ParGet(styleText, QString::fromLatin1(key)), record));
    };
    // Bounds count from 0 and include both ends; rows must be at least 1, or the clamps have no
    // valid range. With 5 rows, bounds 3 and 1 give 3..3, so at least one row is left.
    first = std::clamp(bound("ts_recint0"), 0, rows - 1);
    last = std::clamp(bound("ts_recint1"), first, rows - 1);
}

QString cellText(const RecordData& linked, int32_t columnFieldId, int32_t row, const FormDef* firstForm,
    const QString& styleText, bool raw)
{
    // The row number counts from 1 over the whole sorted list, not the chosen range: a range
    // starting at 2 shows 3 first.
    if (columnFieldId == -1)
        return QString::number(row + 1);
    QString cell = qeFieldText(linked, columnFieldId, raw, false, QString());
    // Kind and colours are looked up through the first linked record's form for every row; a
    // column field missing there keeps its plain text.
    const int16_t at = firstForm ? frElementIndex(columnFieldId, *firstForm) : -1;
    if (at < 0)
        return cell;
    if (firstForm->Elements[size_t(at)].Kind == ElImage)
        cell = QStringLiteral("{IMAGE}") + txEncodeString(qeGetData(linked, columnFieldId));
    int32_t colorA = -1, colorB = -1, ruleCount = 0;
    recordViewLink().ruleColors(linked, styleText, columnFieldId, colorA, colorB, ruleCount);
    if (colorA != -1)
        cell += QStringLiteral(">COLA>") + QString::number(colorA);
    if (colorB != -1)
        cell += QStringLiteral(">COLB>") + QString::number(colorB);
    return cell;
}

} // namespace

QString neRelationListText(const RecordData& record, int32_t linkedFormId, const QString& styleText, bool listOnly,
    int32_t fieldId, int32_t linkId, bool raw)
{
    const int16_t linkedForm = frFormIndex(linkedFormId);
    const int32_t shown = fieldId != -1 ? fieldId : linkedForm >= 0 ? formAt(linkedForm).MainFieldId : 0;

    int32_t count = 0;
    std::vector<int32_t> ids, order;
    neGetSortedRelLinks(record, linkedFormId, count, ids, ParGet(styleText, QStringLiteral("ts_sort")), order, linkId);
    if (count == 0)
        return {};
    // order holds positions in ids, so linked[i] is the record ids[order[i]].
    std::vector<RecordData> linked(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        (void)neLoadQeRec(ids[size_t(order[size_t(i)])], linked[size_t(i)], false, false); // an unreadable record lists as an empty one

    QString text;
    for (const RecordData& r : linked) {
        const QString t = qeFieldText(r, shown, raw, false, QString());
        if (t.isEmpty() || text.contains(t))
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += t;
    }

    const int32_t columns = listOnly ? 0 : listedColumnCount(styleText);
    if (columns <= 0)
        return text;
    int32_t first = 0, last = count - 1;
    rowRange(styleText, record, count, first, last);
    const int16_t firstFormIndex = frFormIndex(linked[0].FormId);
    const FormDef* firstForm = firstFormIndex >= 0 ? &formAt(firstFormIndex) : nullptr;

    text += blockSeparator + QStringLiteral("table_data") + blockSeparator + QString::number(last - first + 1)
            + blockSeparator + QString::number(columns);
    // The block runs column by column: a width, then that column's cells. 3 rows and 2 columns
    // give 2 * (1 + 3) = 8 pieces after the two counts.
    for (int32_t k = 0; k < columns; ++k) {
        const int32_t columnFieldId = ParGetNum(styleText, QStringLiteral("ts_col_id") + QString::number(k));
        const double width = val(ParGet(styleText, QStringLiteral("ts_col_width") + QString::number(columnFieldId)));
        text += blockSeparator + cstr(width);
        for (int32_t row = first; row <= last; ++row)
            text += blockSeparator + cellText(linked[size_t(row)], columnFieldId, row, firstForm, styleText, raw);
    }
    return text;
}

} // namespace korva
