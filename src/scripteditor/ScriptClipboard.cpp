// Cut, copy, paste and delete of script lines (the Edit menu's line commands).
#include "scripteditor/ScriptClipboard.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "scripteditor/ScriptEditorState.h"
#include "scripteditor/ScriptForm.h"

namespace korva {

namespace {

// Carries out the line commands on ScriptLines, with the menu index as the command number.
// EditCommand takes the range from selectedLines, copies it to the program-wide clipboard in
// gScriptEditorState and, for a cut, then has removeLines delete it. After a known or unknown
// command alike it updates the paste item and calls SetScriptVars.
constexpr int16_t cutCommand = 0;
constexpr int16_t copyCommand = 1;
constexpr int16_t pasteCommand = 2;
constexpr int16_t deleteCommand = 3;

} // namespace

// Uses the first selected range only and cuts it to the script: with 10 lines, rows 8 to 12 become
// 8 to 9, and a range starting at row 10 gives false.
bool ScriptForm::selectedLines(int32_t& top, int32_t& bottom) const
{
    const std::vector<grid::PositionRange> ranges = sLineList->selectedRanges();
    if (ranges.empty() || ranges.front().first < 0)
        return false;
    top = ranges.front().first;
    bottom = std::min<int32_t>(ranges.front().last, ScriptLineCount - 1);
    return top <= bottom;
}

void ScriptForm::removeLines(int32_t top, int32_t bottom)
{
    for (int32_t i = bottom; i >= top; --i)
        DeleteLine(i, i != top);
}

void ScriptForm::EditCommand(int16_t index)
{
    int32_t top = 0;
    int32_t bottom = 0;
    const bool selected = selectedLines(top, bottom);
    switch (index) {
    case cutCommand:
    case copyCommand:
        if (!selected) {
            suMsgBox(txGetText(1788, 0), MsgBoxExclamation);
            break;
        }
        gScriptEditorState.scriptLineClipboard.assign(
            ScriptLines.begin() + top, ScriptLines.begin() + bottom + 1);
        if (index == cutCommand)
            removeLines(top, bottom);
        break;
    case pasteCommand: {
        if (gScriptEditorState.scriptLineClipboard.empty())
            break;
        const int32_t at = sLineNow() + 1;
        // ScriptLineCount, not the vector's size, says how long the script is. The vector is
        // brought to that length first, so that its size after the insertion is the new count.
        ScriptLines.resize(size_t(ScriptLineCount));
        ScriptLines.insert(ScriptLines.begin() + at, gScriptEditorState.scriptLineClipboard.begin(),
            gScriptEditorState.scriptLineClipboard.end());
        ScriptLineCount = int32_t(ScriptLines.size());
        RefillLineGrid(at);
        break;
    }
    case deleteCommand:
        if (selected)
            removeLines(top, bottom);
        else
            DeleteLine(sLineNow(), false);
        break;
    default:
        break;
    }
    mnuEdit2(pasteCommand)->setEnabled(!gScriptEditorState.scriptLineClipboard.empty());
    SetScriptVars();
}

void ScriptForm::mnuEdit2_Click(int16_t Index)
{
    EditCommand(Index);
}

} // namespace korva
