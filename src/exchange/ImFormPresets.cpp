// The exchange window's presets: saving its choices as a preset of the open database, loading
// one back into the window, deleting presets.
#include "exchange/ImForm.h"

#include "actions/ImExPresets.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "exchange/ImExPresetPickers.h"
#include "store/DbHead.h"
#include "store/FolderRecordList.h"

#include <algorithm>

namespace korva {

namespace {

// Turns a stored number into a check box state: 0 stays 0, and -1 or 5 becomes 1. ApplyPreset and
// ImEx compare the boxes' Value() with 1, so another nonzero number would not count as checked
// there.
int16_t checkValue(int32_t number) { return number != 0 ? 1 : 0; }

} // namespace

void ImForm::mnupSave_Click()
{
    if (ieImExPresetsFull()) {
        suMsgBox(txGetText(353, 3), MsgBoxExclamation);
        return;
    }
    // ErrLab is visible while the column section has no usable table: showColumnError shows it and
    // a complete ListTableColumns hides it. Its caption is added to the message as the reason.
    if (ErrLab->isVisible()) {
        suMsgBox(txGetText(353, 1) + QStringLiteral("\r\n") + ErrLab->Caption(), MsgBoxExclamation);
        return;
    }
    if (!CheckColumnMap())
        return;
    const QString name = suInputBox(
        txGetText(353, 0), glFileName(DBText->Tag()) + QStringLiteral(": ") + FormsCombo->Text());
    // Cancelling is read from the program-wide flag and not from the returned text, so an empty
    // name by itself does not end the save here.
    if (gProgram.dialogCancelled == QLatin1String("1"))
        return;

    ImExPreset preset;
    preset.IsImport = IsImport != 0;
    preset.Name = name;
    preset.File = DBText->Tag();
    preset.Table = TablesCombo->Text();
    preset.Root = WhereButt->Tag();
    const int formIndex = FormsCombo->ListIndex();
    // With no record type selected the form is stored as 0, because ItemData must not be asked for
    // index -1.
    preset.Form = formIndex >= 0 ? FormsCombo->ItemData(formIndex) : 0;
    preset.Clear = ClearCheck->Value();
    preset.NoCompleteMsg = NoMsgCheck->Value();
    preset.UseScript = ScriptCheck->Value();
    preset.Script = ScriptButt->Tag();
    // Only the entries of the table's own columns are saved, since ColumnMap has room for
    // columnMapSize of them. A table of 5 columns gives a preset map of 5 entries.
    const size_t columns = std::min(ExtTableDef.Fields.size(), size_t(columnMapSize));
    preset.ColumnMap.assign(ColumnMap.begin(), ColumnMap.begin() + std::ptrdiff_t(columns));
    if (ieImExPresetAdd(std::move(preset)) < 0)
        return;
    suMsgBox(txGetText(353, 2), MsgBoxInformation);
}

void ImForm::mnupLoad_Click()
{
    const int32_t index = ieImExPresetFind(ieImExPresetChoose(IsImport != 0, -1));
    if (index < 0)
        return;
    const QString presetFile = ieImExPresetParse(gDbHead.ImExPresets[size_t(index)]).File;
    const QString openFile = DBText->Tag();
    bool keepFile = false;
    // The question comes only for a different file whose last three characters are the same. With
    // b.csv open, a preset for a.csv asks, while one for a.xls opens its own file at once. Yes
    // keeps the open file, No takes the preset's file, and Cancel leaves the window as it was.
    if (presetFile.right(3) == openFile.right(3) && presetFile.compare(openFile, Qt::CaseInsensitive) != 0) {
        const int32_t answer = suMsgBox(glFillPlaceholder(txGetText(356, 0), openFile), MsgBoxYesNoCancel | MsgBoxQuestion);
        if (answer == AnswerCancel)
            return;
        keepFile = answer == AnswerYes;
    }
    ApplyPreset(index, keepFile);
}

void ImForm::mnuPDel_Click() { ieImExPresetManage(IsImport != 0); }

// Restores a preset in dependent steps: file, table, record type, target, column list, and last
// the column pairs and check boxes. A table or record type that is not found is reported, and the
// remaining steps still run with the current selection.
void ImForm::ApplyPreset(int32_t presetIndex, bool keepFile)
{
    if (presetIndex < 0 || presetIndex >= gDbHead.ImExPresetCount)
        return;
    const ImExPreset preset = ieImExPresetParse(gDbHead.ImExPresets[size_t(presetIndex)]);
    if (!keepFile) {
        DBText->setTag(preset.File);
        // OpenExtFile takes the path from the tag just set. When opening fails it empties the text
        // of DBText, which is what the next test looks at.
        OpenExtFile();
    }
    if (DBText->Text().isEmpty())
        return;

    const int tableIndex = TablesCombo->findText(preset.Table, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (tableIndex >= 0)
        TablesCombo->setListIndex(tableIndex);
    else
        suMsgBox(glFillPlaceholder(txGetText(355, 0), preset.Table), MsgBoxExclamation);

    int formIndex = -1;
    // The loop ends at the first entry with the preset's form id; formIndex stays -1 when there is
    // none.
    for (int i = 0; i < FormsCombo->ListCount() && formIndex < 0; ++i)
        if (FormsCombo->ItemData(i) == preset.Form)
            formIndex = i;
    if (formIndex >= 0)
        FormsCombo->setListIndex(formIndex);
    else
        suMsgBox(glFillPlaceholder(txGetText(355, 1), preset.Form), MsgBoxExclamation);

    // An export preset keeps its record set, as an import preset keeps its folder.
    if (IsImport != 0 ? neIsFolder(int32_t(mathSafeVal(preset.Root, true))) : preset.Root.startsWith(recordSetMark))
        WhereButt->setTag(preset.Root);

    // This must come before the map is copied, because it sets the entry of each listed column to
    // 0. Passing true keeps the record type selected above.
    ListTableColumns(true);
    // The smaller size keeps the copy inside both maps. A preset map of 3 entries for a table of 5
    // columns leaves the last two as the listing left them.
    const size_t pairs = std::min(preset.ColumnMap.size(), size_t(columnMapSize));
    std::copy_n(preset.ColumnMap.begin(), pairs, ColumnMap.begin());

    ClearCheck->setValue(checkValue(preset.Clear));
    NoMsgCheck->setValue(checkValue(preset.NoCompleteMsg));
    ScriptCheck->setValue(checkValue(preset.UseScript));
    ScriptButt->setEnabled(ScriptCheck->Value() == 1);
    ScriptButt->setTag(preset.Script);
    DrawColumnMap();
}

} // namespace korva
