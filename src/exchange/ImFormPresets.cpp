// The exchange window's presets: saving its choices as a preset of the open database, loading
// one back into the window, deleting presets.
#include "exchange/ImForm.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "common/WinServices.h"
#include "exchange/ImExPresets.h"
#include "platform/ui/TreeView.h"
#include "shell/InputBox.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/Paths.h"
#include "store/DbHead.h"
#include "store/FolderRecordList.h"
#include "store/FormLookups.h"

#include <algorithm>

namespace korva {

namespace {

int16_t checkValue(int32_t number) { return number != 0 ? 1 : 0; }

int32_t wholeNumber(const QString& preset, const QString& key)
{
    return int32_t(std::clamp(mathSafeVal(ParGet(preset, key), true), double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

void ImForm::mnupSave_Click()
{
    if (gDbHead.ImExPresetCount >= int16_t(headListSlots)) {
        suMsgBox(txGetText(353, 3), MsgBoxExclamation);
        return;
    }
    if (ErrLab->isVisible()) {
        suMsgBox(txGetText(353, 1) + QStringLiteral("\r\n") + ErrLab->Caption(), MsgBoxExclamation);
        return;
    }
    if (!CheckColumnMap())
        return;
    const QString name = suInputBox(
        txGetText(353, 0), glFileName(DBText->Tag()) + QStringLiteral(": ") + FormsCombo->Text());
    if (gDialogCancelled == QLatin1String("1"))
        return;

    ++gDbHead.LastImExPresetId;
    QString preset;
    ParSet(preset, QStringLiteral("isimport"), winBoolToText(IsImport != 0));
    ParSet(preset, QStringLiteral("id"), QString::number(gDbHead.LastImExPresetId));
    ParSet(preset, QStringLiteral("name"), name);
    ParSet(preset, QStringLiteral("file"), DBText->Tag());
    ParSet(preset, QStringLiteral("table"), TablesCombo->Text());
    ParSet(preset, QStringLiteral("root"), WhereButt->Tag());
    const int formIndex = FormsCombo->ListIndex();
    ParSet(preset, QStringLiteral("form"), QString::number(formIndex >= 0 ? FormsCombo->ItemData(formIndex) : 0));
    ParSet(preset, QStringLiteral("clear"), QString::number(ClearCheck->Value()));
    ParSet(preset, QStringLiteral("no_complete_msg"), QString::number(NoMsgCheck->Value()));
    ParSet(preset, QStringLiteral("use_script"), QString::number(ScriptCheck->Value()));
    ParSet(preset, QStringLiteral("script"), ScriptButt->Tag());
    const size_t columns = std::min(ExtTableDef.Fields.size(), size_t(columnMapSize));
    ParSet(preset, QStringLiteral("from_to_idn"), QString::number(columns));
    for (size_t i = 0; i < columns; ++i)
        ParSet(preset, QStringLiteral("from_to_id") + QString::number(i), QString::number(ColumnMap[i]));
    gDbHead.ImExPresets[size_t(gDbHead.ImExPresetCount)] = preset;
    ++gDbHead.ImExPresetCount;
    suMsgBox(txGetText(353, 2), MsgBoxInformation);
}

void ImForm::mnupLoad_Click()
{
    const int32_t index = ieImExPresetFind(ieImExPresetChoose(IsImport != 0, -1));
    if (index < 0)
        return;
    const QString presetFile = ParGet(gDbHead.ImExPresets[size_t(index)], QStringLiteral("file"));
    const QString openFile = DBText->Tag();
    bool keepFile = false;
    if (presetFile.right(3) == openFile.right(3) && presetFile.compare(openFile, Qt::CaseInsensitive) != 0) {
        const int32_t answer = suMsgBox(glFillPlaceholder(txGetText(356, 0), openFile), MsgBoxYesNoCancel | MsgBoxQuestion);
        if (answer == AnswerCancel)
            return;
        keepFile = answer == AnswerYes;
    }
    ApplyPreset(index, keepFile);
}

// Stand-in: ticking presets to delete belongs to the presets module, which does not offer it
// yet; until it does, the entry changes nothing.
void ImForm::mnuPDel_Click() {}

void ImForm::ApplyPreset(int32_t presetIndex, bool keepFile)
{
    if (presetIndex < 0 || presetIndex >= gDbHead.ImExPresetCount)
        return;
    const QString preset = gDbHead.ImExPresets[size_t(presetIndex)];
    if (!keepFile) {
        DBText->setTag(ParGet(preset, QStringLiteral("file")));
        OpenExtFile();
    }
    if (DBText->Text().isEmpty())
        return;

    const QString table = ParGet(preset, QStringLiteral("table"));
    int tableIndex = -1;
    for (int i = 0; i < TablesCombo->ListCount() && tableIndex < 0; ++i)
        if (TablesCombo->List(i) == table)
            tableIndex = i;
    if (tableIndex >= 0)
        TablesCombo->setListIndex(tableIndex);
    else
        suMsgBox(glFillPlaceholder(txGetText(355, 0), table), MsgBoxExclamation);

    const int32_t formId = wholeNumber(preset, QStringLiteral("form"));
    int formIndex = -1;
    for (int i = 0; i < FormsCombo->ListCount() && formIndex < 0; ++i)
        if (FormsCombo->ItemData(i) == formId)
            formIndex = i;
    if (formIndex >= 0)
        FormsCombo->setListIndex(formIndex);
    else
        suMsgBox(glFillPlaceholder(txGetText(355, 1), formId), MsgBoxExclamation);

    // An export preset keeps its record set, as an import preset keeps its folder.
    const QString target = ParGet(preset, QStringLiteral("root"));
    if (IsImport != 0 ? neIsFolder(int32_t(mathSafeVal(target, true))) : target.startsWith(recordSetMark))
        WhereButt->setTag(target);

    ListTableColumns(true);
    // Pairings beyond the entries of the map have no column to pair.
    const int32_t pairs = std::clamp(wholeNumber(preset, QStringLiteral("from_to_idn")), 0, columnMapSize);
    for (int32_t i = 0; i < pairs; ++i)
        ColumnMap[size_t(i)] = wholeNumber(preset, QStringLiteral("from_to_id") + QString::number(i));

    ClearCheck->setValue(checkValue(wholeNumber(preset, QStringLiteral("clear"))));
    NoMsgCheck->setValue(checkValue(ParGetNum(preset, QStringLiteral("no_complete_msg"))));
    ScriptCheck->setValue(checkValue(wholeNumber(preset, QStringLiteral("use_script"))));
    ScriptButt->setEnabled(ScriptCheck->Value() == 1);
    ScriptButt->setTag(ParGet(preset, QStringLiteral("script")));
    DrawColumnMap();
}

} // namespace korva
