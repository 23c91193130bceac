// The consistency check of a script before it is handed back or written: go-to targets, else
// lines and closed blocks.
#include "scripteditor/ScriptForm.h"

#include "actions/StoredScript.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"

#include <QSet>

namespace korva {

// Checks the script in four passes and stops at the first line that fails, which it selects before
// showing the message. Go-to targets come first, then the placing of Else and ElseIf, then each
// opener's closing line, and last the closers that have no opener. A script without lines passes.
bool ScriptForm::CheckScript()
{
    using namespace ScriptLineKind;
    const auto refuse = [this](int32_t index, const QString& message) {
        SelectLine(index);
        suMsgBox(message, MsgBoxExclamation);
        return false;
    };
    const int32_t count = ScriptLineCount;
    if (count == 0)
        return true;

    QSet<QString> labels;
    // Labels are gathered before any go-to is tested, so a jump may lead forward. Both sides are
    // lower-cased: a go-to "End" finds the label "END".
    for (int32_t i = 0; i < count; ++i)
        if (ScriptLines[size_t(i)].Tip == Label)
            labels.insert(ScriptLines[size_t(i)].Text.toLower());
    for (int32_t i = 0; i < count; ++i) {
        const ScriptLine& line = ScriptLines[size_t(i)];
        if (line.Tip == GoTo && !labels.contains(line.Text.toLower()))
            return refuse(i, glFillPlaceholder(txGetText(1789, 1), line.Text));
    }

    int32_t elseLevel = -1; // the nesting level of the last else; -1 none
    for (int32_t i = 0; i < count; ++i) {
        const ScriptLine& line = ScriptLines[size_t(i)];
        const int32_t level = pvGetLineNestLevel(ScriptLines, i);
        if (pvGetLineBlockRole(line) == BlockRole::Middle) {
            if (level <= 0)
                return refuse(i, txGetText(1785, 3));
            // In If, Else, Else on one level, the first Else stores its level and the second meets
            // the same number and is refused. EndIf sets the level back to -1, so a following If
            // block can have its own Else.
            if (line.Tip == Else && level == elseLevel)
                return refuse(i, txGetText(1785, 2));
            if (line.Tip == ElseIf && level == elseLevel)
                return refuse(i, txGetText(1781, 5));
            if (line.Tip == Else)
                elseLevel = level;
        } else if (line.Tip == EndIf) {
            elseLevel = -1;
        }
    }

    for (int32_t i = 0; i < count; ++i) {
        const ScriptLine& line = ScriptLines[size_t(i)];
        const int role = pvGetLineBlockRole(line);
        if (role == BlockRole::Opener) {
            const int32_t end = pvFindBlockEnd(ScriptLines, count, i, false);
            if (end < 0)
                return refuse(i, txGetText(1781, 1));
            // A block must be closed by its own kind: CycleBegin by CycleEnd, the other openers by
            // anything but CycleEnd.
            const int16_t closer = ScriptLines[size_t(end)].Tip;
            if (line.Tip == CycleBegin && closer != CycleEnd)
                return refuse(i, txGetText(1781, 6));
            if (line.Tip != CycleBegin && closer == CycleEnd)
                return refuse(i, txGetText(1781, 7));
        }
    }
    // The pass above starts from openers, so it cannot notice a surplus closer; here one shows by
    // a nesting level below 0.
    for (int32_t i = 0; i < count; ++i)
        if (pvGetLineBlockRole(ScriptLines[size_t(i)]) == BlockRole::Closer
            && pvGetLineNestLevel(ScriptLines, i) < 0)
            return refuse(i, txGetText(1781, 2));
    return true;
}

} // namespace korva
