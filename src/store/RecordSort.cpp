/*
 * Ranks a list of record ids by the form and keys that a sort text names. neSortRecords parses the
 * text, answers the given order for lists it does not sort, and tries engineSortText for lists
 * above the memory limit. An empty engine text sends the list to sortRecordsInMemory, which loads
 * each record and compares keys made from display texts. Both ways fill order with positions and
 * leave ids alone. The same parsed spec goes through all steps, and engineSortText may change it
 * before the in-memory sort reads it.
 */
#include "store/RecordSort.h"

#include "base/Progress.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/SortKey.h"
#include "common/SortKeyTable.h"
#include "platform/engine/Engine.h"
#include "store/FieldCompareKind.h"
#include "store/FieldKinds.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int32_t mainFieldKey = -2;
constexpr int16_t folderButton = 6; // "doing" of a value field that names a folder

// The value is clamped before it is rounded and cast, as casting a double that does not fit an
// int32_t is undefined.
int32_t wholeNumber(const QString& text) { return int32_t(std::nearbyint(mathClampLong(mathSafeVal(text, false)))); }

// An unknown form (negative index) gives 0, so formAt is not asked for it.
int32_t mainFieldOf(int16_t formIndex) { return formIndex >= 0 ? formAt(formIndex).MainFieldId : 0; }

// Fields whose display text is not their stored value although their value type says it is:
// rich text shows its plain line, a folder field the folder's name.
bool showsOtherThanStored(int16_t formIndex, int32_t fieldId)
{
    // formIndex must be valid here; engineSortText has returned before this for an unknown form.
    const FormDef& form = formAt(formIndex);
    const int16_t at = frElementIndex(fieldId, form);
    if (at < 0)
        return false;
    const ElementDef& element = form.Elements[size_t(at)];
    return element.Kind == ElRichText || (element.Kind == ElValueButton && element.Doing == folderButton);
}

// The engine's kind of a plain field: 1 number, 2 text, 3 date, 4 time.
int engineKind(int16_t formIndex, int32_t fieldId)
{
    // The number test comes first and wins over whatever glFieldCompareKind says; only the other
    // fields are told apart as date, time or text.
    if (qeFieldCompareKind(formIndex, fieldId) == 1)
        return 1;
    switch (glFieldCompareKind(formIndex, fieldId)) {
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 2;
    }
}

} // namespace

SortSpec neParseSortSpec(const QString& sortText)
{
    SortSpec spec;
    if (sortText.isEmpty())
        return spec;
    const double number = mathSafeVal(sortText, false);
    // A text counts as a bare number only when the number writes back as the same text. Any other
    // text without a semicolon has one part and so gets no keys, which makes neSortRecords keep
    // the order.
    if (cstr(number) == sortText) {
        spec.FormId = wholeNumber(sortText);
        spec.KeyCount = 1;
        spec.FieldIds[0] = mainFieldOf(frFormIndex(spec.FormId));
        return spec;
    }
    const QStringList parts = sortText.split(u';');
    // "12;5;7z" splits into three parts: form 12, then min(3 - 1, 6) = 2 keys, field 5 ascending
    // and field 7 descending.
    spec.FormId = wholeNumber(parts[0]);
    const int keys = std::min(int(parts.size()) - 1, maxSortKeys); // keys past the sixth are left out
    for (int k = 0; k < keys; ++k) {
        const QString& part = parts[k + 1];
        spec.FieldIds[size_t(k)] = wholeNumber(part);
        spec.Descending[size_t(k)] = part.contains(u'z') ? -1 : 0;
    }
    spec.KeyCount = int16_t(keys);
    return spec;
}

// The way back from neParseSortSpec, though not always to the same text: "12" with main field 5
// was parsed into one key and comes out as "12;5".
QString neSortSpecText(const SortSpec& spec)
{
    QString text = QString::number(spec.FormId);
    for (int k = 0; k < spec.KeyCount && k < maxSortKeys; ++k) {
        text += u';' + QString::number(spec.FieldIds[size_t(k)]);
        if (spec.Descending[size_t(k)])
            text += u'z';
    }
    return text;
}

QString engineSortText(SortSpec& spec)
{
    const int16_t formIndex = frFormIndex(spec.FormId);
    if (formIndex < 0)
        return {};
    QString text = QString::number(spec.FormId) + u';' + QString::number(spec.KeyCount) + u';';
    for (int k = 0; k < spec.KeyCount; ++k) {
        // A reference, so that a main-field key is replaced in the caller's spec. The replacement
        // stays even when a later key makes the answer "", and the in-memory sort then works with
        // the real field.
        int32_t& fieldId = spec.FieldIds[size_t(k)];
        if (fieldId == mainFieldKey)
            fieldId = mainFieldOf(formIndex);
        // Tested after the main field is filled in: the ids still negative here are not handed to
        // the engine, and one such key sends the whole sort to memory.
        if (fieldId < 0 || qeFieldUsesDisplayText(formIndex, fieldId) || showsOtherThanStored(formIndex, fieldId))
            return {};
        // Form 12 with text field 5 ascending and number field 7 descending gives
        // "12;2;5;2;0;7;1;1;".
        text += QString::number(fieldId) + u';' + QString::number(engineKind(formIndex, fieldId)) + u';'
                + (spec.Descending[size_t(k)] ? u'1' : u'0') + u';';
    }
    return text;
}

void sortRecordsInMemory(const std::vector<int32_t>& ids, int32_t count, const SortSpec& spec,
    std::vector<int32_t>& order, bool progress)
{
    const int16_t formIndex = frFormIndex(spec.FormId);
    const int keyCount = std::clamp(int(spec.KeyCount), 0, maxSortKeys);
    std::vector<bool> descending(size_t(keyCount), false);
    std::vector<int> kinds(size_t(keyCount), 0);
    std::vector<bool> numberKeys(size_t(keyCount), false);
    for (int k = 0; k < keyCount; ++k) {
        descending[size_t(k)] = spec.Descending[size_t(k)] != 0;
        kinds[size_t(k)] = glFieldCompareKind(formIndex, spec.FieldIds[size_t(k)]);
        numberKeys[size_t(k)] = kinds[size_t(k)] == numberKeyKind;
    }
    SortKeyTable keys(count, descending, numberKeys);
    const QString otherForm = QStringLiteral("-");
    RecordData record;
    std::vector<QString> rowKeys(static_cast<size_t>(keyCount));
    for (int32_t row = 0; row < count; ++row) {
        (void)neLoadQeRec(ids[size_t(row)], record, false, false); // an unreadable record sorts as an empty one
        for (int k = 0; k < keyCount; ++k) {
            const int32_t fieldId = spec.FieldIds[size_t(k)];
            // A positive field id means something only within its own form, so records of another
            // form get the fixed key "-". Negative ids are read from every record, whatever its
            // form.
            rowKeys[size_t(k)] = record.FormId == spec.FormId || fieldId < 0
                                     ? glSortKey(qeFieldText(record, fieldId, false, true, QString()), kinds[size_t(k)])
                                     : otherForm;
        }
        keys.add(rowKeys);
        if (progress)
            suShowProgress(double(row) / double(count) * 70.0, QString());
    }
    order.assign(size_t(count) + 1, 0);
    keys.sort(ids.data(), order.data());
}

void neSortRecords(const std::vector<int32_t>& ids, int32_t count, const QString& sortText, std::vector<int32_t>& order,
    bool progress)
{
    SortSpec spec = neParseSortSpec(sortText);
    // A negative count becomes 0 and one beyond the list is cut to its size, so the loops below
    // stay within ids.
    count = std::clamp(count, 0, int32_t(ids.size()));
    // Sized before any branch, because the engine writes its ranks straight into this memory.
    order.assign(size_t(count) + 1, 0);
    // An unknown form, no keys, or a length outside 2 to maxSortedRecords gives the identity order
    // 0, 1, 2 and so on.
    if (!neFormExists(spec.FormId) || spec.KeyCount == 0 || count > maxSortedRecords || count < 2) {
        for (int32_t i = 0; i < count; ++i)
            order[size_t(i)] = i;
        return;
    }
    // Ten records are sorted in memory; from eleven on the engine is tried first.
    if (count > memorySortLimit) {
        const QString engineText = engineSortText(spec);
        if (!engineText.isEmpty()) {
            int32_t sorted = count;
            engine::ffSortRecs(engineText, ids.data(), sorted, order.data());
            return;
        }
    }
    sortRecordsInMemory(ids, count, spec, order, progress);
}

} // namespace korva
