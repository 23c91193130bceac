/*
 * Converts import and export presets to parameter texts and back, and keeps those texts in a fixed
 * list in gDbHead. The slots in use run without gaps from 0 to the count: adding fills the next
 * one, removing closes the hole, and finding reads the id out of each text. The writer and the
 * parser must agree on every key. The list functions change gDbHead in memory and do not save it
 * themselves.
 */
#include "actions/ImExPresets.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/DbHead.h"


#include <algorithm>

namespace korva {

namespace {

int32_t numberOf(const QString& text, const QString& key) { return int32_t(mathSafeVal(ParGet(text, key), true)); }

} // namespace

QString ieImExPresetText(const ImExPreset& preset)
{
    QString text;
    const auto set = [&](const char* key, const QString& value) { ParSet(text, QLatin1String(key), value); };
    set("isimport", preset.IsImport ? QStringLiteral("True") : QStringLiteral("False"));
    set("id", QString::number(preset.Id));
    set("name", preset.Name);
    set("file", preset.File);
    set("table", preset.Table);
    set("root", preset.Root);
    set("form", QString::number(preset.Form));
    set("clear", QString::number(preset.Clear));
    set("no_complete_msg", QString::number(preset.NoCompleteMsg));
    set("use_script", QString::number(preset.UseScript));
    set("script", preset.Script);
    set("from_to_idn", QString::number(preset.ColumnMap.size()));
    // The map is spread over numbered keys: three columns give from_to_idn 3 and the keys
    // from_to_id0 to from_to_id2.
    for (size_t i = 0; i < preset.ColumnMap.size(); ++i)
        ParSet(text, QStringLiteral("from_to_id") + QString::number(i), QString::number(preset.ColumnMap[i]));
    return text;
}

ImExPreset ieImExPresetParse(const QString& text)
{
    ImExPreset preset;
    // Only the exact spelling the writer uses counts as true.
    preset.IsImport = ParGet(text, QStringLiteral("isimport")) == QLatin1String("True");
    preset.Id = numberOf(text, QStringLiteral("id"));
    preset.Name = ParGet(text, QStringLiteral("name"));
    preset.File = ParGet(text, QStringLiteral("file"));
    preset.Table = ParGet(text, QStringLiteral("table"));
    preset.Root = ParGet(text, QStringLiteral("root"));
    preset.Form = numberOf(text, QStringLiteral("form"));
    preset.Clear = numberOf(text, QStringLiteral("clear"));
    preset.NoCompleteMsg = ParGetNum(text, QStringLiteral("no_complete_msg"));
    preset.UseScript = numberOf(text, QStringLiteral("use_script"));
    preset.Script = ParGet(text, QStringLiteral("script"));
    // The count comes from the text, so it is clamped before use: a negative one would become a
    // huge size in reserve.
    const int32_t n = std::clamp(numberOf(text, QStringLiteral("from_to_idn")), 0, presetColumnMapSlots);
    preset.ColumnMap.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        preset.ColumnMap.push_back(numberOf(text, QStringLiteral("from_to_id") + QString::number(i)));
    return preset;
}

int32_t ieImExPresetCount() { return std::clamp<int32_t>(gDbHead.ImExPresetCount, 0, headListSlots); }

bool ieImExPresetsFull() { return gDbHead.ImExPresetCount >= headListSlots; }

int32_t ieImExPresetAdd(ImExPreset preset)
{
    if (ieImExPresetsFull())
        return -1;
    // The id passed in is overwritten. The counter is not lowered on removal, so the id of a
    // removed preset is not handed out again.
    preset.Id = ++gDbHead.LastImExPresetId;
    // The count is also the index of the first free slot, so it may go up only after this write:
    // with 3 presets the new one lands in slot 3.
    gDbHead.ImExPresets[size_t(ieImExPresetCount())] = ieImExPresetText(preset);
    ++gDbHead.ImExPresetCount;
    return preset.Id;
}

void ieImExPresetRemove(int32_t index)
{
    const int32_t count = ieImExPresetCount();
    if (index < 0 || index >= count)
        return;
    // With 4 presets and index 1, slots 2 and 3 move down to 1 and 2, and the old slot 3 is then
    // cleared.
    std::move(gDbHead.ImExPresets.begin() + index + 1, gDbHead.ImExPresets.begin() + count, gDbHead.ImExPresets.begin() + index);
    gDbHead.ImExPresets[size_t(count - 1)].clear();
    --gDbHead.ImExPresetCount;
}

// The index returned holds only until a removal shifts the list; the id stays the same.
int32_t ieImExPresetFind(int32_t presetId)
{
    for (int32_t i = 0; i < ieImExPresetCount(); ++i)
        if (numberOf(gDbHead.ImExPresets[size_t(i)], QStringLiteral("id")) == presetId)
            return i;
    return -1;
}

} // namespace korva
