/*
 * Keeps the import and export presets in gDbHead as one parameter string per slot, and converts
 * between such a string and an ImExPreset. The used slots run from 0 without gaps: adding writes
 * behind the last one, removing closes the hole. Slot indexes therefore shift, and
 * ieImExPresetFind turns a lasting id into the index of the moment. The pickers at the end list
 * one kind of preset and work on the ids in the returned keys.
 */
#include "exchange/ImExPresets.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "base/LanguageTexts.h"
#include "dialogs/ListPicker.h"
#include "base/MsgBox.h"
#include "dialogs/SmallServices.h"
#include "store/DbHead.h"

#include <QStringList>

#include <algorithm>

namespace korva {

namespace {

// The head's count is held to 0..headListSlots before it bounds a loop or an index; a count of -1
// reads as 0.
int32_t presetCount() { return std::clamp<int32_t>(gDbHead.ImExPresetCount, 0, headListSlots); }

int32_t numberOf(const QString& text, const QString& key) { return int32_t(mathSafeVal(ParGet(text, key), true)); }

// The presets of the kind in slot order, as list entries keyed "ffff" and the id.
struct PresetList {
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
};

// Slots of the other kind are skipped, so a position in this list is not a slot index; the id in
// the key is the link back.
PresetList presetsOfKind(bool forImport, bool checkList)
{
    PresetList list;
    for (int32_t i = 0; i < presetCount(); ++i) {
        const QString& text = gDbHead.ImExPresets[size_t(i)];
        if ((ParGet(text, QStringLiteral("isimport")) == QLatin1String("True")) != forImport)
            continue;
        const QString caption = ParGet(text, QStringLiteral("name"));
        suAddListItem(list.keys, list.captions, list.icons, list.count,
            QStringLiteral("ffff") + QString::number(numberOf(text, QStringLiteral("id"))),
            checkList ? QChar(8) + QStringLiteral("0") + caption : caption, QStringLiteral("dbnext"));
    }
    return list;
}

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
    // The map {3, -1, 5} is written as from_to_idn 3, from_to_id0 3, from_to_id1 -1 and
    // from_to_id2 5.
    for (size_t i = 0; i < preset.ColumnMap.size(); ++i)
        ParSet(text, QStringLiteral("from_to_id") + QString::number(i), QString::number(preset.ColumnMap[i]));
    return text;
}

// Reads the keys ieImExPresetText writes; a key renamed in one must be renamed in the other.
ImExPreset ieImExPresetParse(const QString& text)
{
    ImExPreset preset;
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
    // A negative count would turn into a huge size in reserve, so it becomes 0; entries beyond
    // presetColumnMapSlots are dropped.
    const int32_t n = std::clamp(numberOf(text, QStringLiteral("from_to_idn")), 0, presetColumnMapSlots);
    preset.ColumnMap.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        preset.ColumnMap.push_back(numberOf(text, QStringLiteral("from_to_id") + QString::number(i)));
    return preset;
}

bool ieImExPresetsFull() { return gDbHead.ImExPresetCount >= headListSlots; }

// The id in the argument is overwritten with the next number of the head's counter. Removal leaves
// that counter alone, so the id of a deleted preset is not given out again. Answers -1, with
// nothing changed, when the list is full.
int32_t ieImExPresetAdd(ImExPreset preset)
{
    if (ieImExPresetsFull())
        return -1;
    preset.Id = ++gDbHead.LastImExPresetId;
    // presetCount() is the first free slot here, so the count may go up only after this write.
    gDbHead.ImExPresets[size_t(presetCount())] = ieImExPresetText(preset);
    ++gDbHead.ImExPresetCount;
    return preset.Id;
}

// An index outside the used slots is ignored, so the -1 of ieImExPresetFind may be passed straight
// in.
void ieImExPresetRemove(int32_t index)
{
    const int32_t count = presetCount();
    if (index < 0 || index >= count)
        return;
    // With 5 presets and index 1, slots 2 to 4 move to 1 to 3, and slot 4 is then cleared.
    std::move(gDbHead.ImExPresets.begin() + index + 1, gDbHead.ImExPresets.begin() + count, gDbHead.ImExPresets.begin() + index);
    gDbHead.ImExPresets[size_t(count - 1)].clear();
    --gDbHead.ImExPresetCount;
}

int32_t ieImExPresetFind(int32_t presetId)
{
    for (int32_t i = 0; i < presetCount(); ++i)
        if (numberOf(gDbHead.ImExPresets[size_t(i)], QStringLiteral("id")) == presetId)
            return i;
    return -1;
}

int32_t ieImExPresetChoose(bool forImport, int32_t defaultId)
{
    PresetList list = presetsOfKind(forImport, false);
    if (list.count == 0) {
        suMsgBox(txGetText(354, 1), MsgBoxExclamation);
        return defaultId;
    }
    const QString chosen = suPickFromList(list.captions, list.keys, list.icons, int16_t(list.count), false,
        QStringLiteral("ffff") + QString::number(defaultId), txGetText(354, 0), QString());
    return int32_t(mathSafeVal(chosen.mid(4), true));
}

void ieImExPresetManage(bool forImport)
{
    PresetList list = presetsOfKind(forImport, true);
    if (list.count == 0) {
        suMsgBox(txGetText(354, 1), MsgBoxExclamation);
        return;
    }
    const QString ticked = suPickFromList(list.captions, list.keys, list.icons, int16_t(list.count), true, QString(),
        txGetText(354, 2), txGetText(354, 3));
    // A closed check list answers all its keys: that is no order to delete them.
    if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
        return;
    // Looks up each index afresh, since the removal before it may have shifted the slots.
    for (const QString& key : ticked.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        ieImExPresetRemove(ieImExPresetFind(suKeyNumber(key)));
}

} // namespace korva
