/*
 * Keeps the per-sheet settings in a form's parameter string in step with the order of its sheets.
 * The keys hold a position and not a sheet's Id, so swapSheets and removeSheet always change the
 * list and the string together.
 */
#include "designer/model/SheetSettings.h"

#include "common/ParamString.h"
#include "store/FormDef.h"

#include <utility>

namespace korva {

namespace {

constexpr const char* sheetSettingNames[] = { "sheet_col_use", "sheet_col", "sheet_rule_use", "sheet_rule",
    "sheet_script" };

// Absent and empty read alike, so an empty value is written only over one that is set: a form
// that never had settings gains no keys.
void putSetting(QString& params, const QString& key, const QString& value)
{
    if (!value.isEmpty() || !ParGet(params, key).isEmpty())
        ParSet(params, key, value);
}

} // namespace

QString sheetSettingKey(const char* name, int32_t position)
{
    return QString::fromLatin1(name) + QString::number(position);
}

void swapSheetSettings(QString& params, int32_t a, int32_t b)
{
    for (const char* name : sheetSettingNames) {
        const QString keyA = sheetSettingKey(name, a);
        const QString keyB = sheetSettingKey(name, b);
        // Kept before the first write, which overwrites keyA.
        const QString valueA = ParGet(params, keyA);
        putSetting(params, keyA, ParGet(params, keyB));
        putSetting(params, keyB, valueA);
    }
}

void removeSheetSettings(QString& params, int32_t position, int32_t count)
{
    for (const char* name : sheetSettingNames) {
        // Going upwards reads each value before it is overwritten: with position 1 and count 4, 2
        // moves to 1, 3 moves to 2, and 3 is then emptied.
        for (int32_t p = position; p + 1 < count; ++p)
            putSetting(params, sheetSettingKey(name, p), ParGet(params, sheetSettingKey(name, p + 1)));
        putSetting(params, sheetSettingKey(name, count - 1), QString());
    }
}

void swapSheets(FormDef& form, int32_t a, int32_t b)
{
    std::swap(form.Sheets[size_t(a)], form.Sheets[size_t(b)]);
    swapSheetSettings(form.Params, a, b);
}

void removeSheet(FormDef& form, int32_t position)
{
    // Both shifts need the old count, so SheetCount drops last.
    const int32_t count = form.SheetCount;
    for (int32_t p = position; p + 1 < count; ++p)
        form.Sheets[size_t(p)] = form.Sheets[size_t(p + 1)];
    removeSheetSettings(form.Params, position, count);
    --form.SheetCount;
}

} // namespace korva
