// Scripts: numbered lines of actions, conditions, questions, jumps, labels, cycles and
// comments, and their stored text.
//   version 2 (written): "2" then per line Chr(5) kind Chr(5) enc(Text) Chr(5) enc(Params)
//   version 1 (read only): "1" then per line Chr(5) kind Chr(5) enc(Text)
// enc is the program's text codec, whose output holds neither Chr(5) nor Chr(8), so a stored
// script can travel as the first parameter of the action "script".
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// Line kinds (ScriptLine::Tip); any other value is a line that does nothing.
namespace ScriptLineKind {
constexpr int16_t Action = 1;       // Text: an action line
constexpr int16_t If = 2;           // Text: a rule set in its text form
constexpr int16_t EndIf = 3;
constexpr int16_t Else = 4;
constexpr int16_t ElseIf = 5;       // Text: a rule set
constexpr int16_t Comment = 6;      // Text: the comment
constexpr int16_t Ask = 7;          // Text: a text formula, the question
constexpr int16_t GoTo = 8;         // Text: the label's name
constexpr int16_t Label = 9;        // Text: the label's name
constexpr int16_t CycleBegin = 10;  // Text: an action line of a cycle kind
constexpr int16_t CycleEnd = 11;
constexpr int16_t Exit = 12;
constexpr int16_t Break = 13;
constexpr int16_t CommentedOut = 14;  // Text: the line's former text
} // namespace ScriptLineKind

// Block roles of line kinds.
namespace BlockRole {
constexpr int None = 0;
constexpr int Opener = 1;  // if, ask, cycle begin
constexpr int Closer = 2;  // end if, cycle end
constexpr int Middle = 3;  // else, else if
} // namespace BlockRole

struct ScriptLine {
    int16_t Tip = 0;  // the line kind
    QString Text;
    QString Params;   // line options: "varname", "break", "commented_tip", "commented_icon", "commented_text"
};

// The lines of a stored script; false (and no lines) when the text has fewer than three
// fields or a version other than 1 or 2.
bool pvParseScript(const QString& text, std::vector<ScriptLine>& lines);
// The stored text (version 2) of the first count lines.
QString pvBuildScript(int32_t count, const std::vector<ScriptLine>& lines);

int pvGetLineBlockRole(const ScriptLine& line);
// Openers among the lines before the index minus closers among the lines up to the index.
int32_t pvGetLineNestLevel(const std::vector<ScriptLine>& lines, int32_t index);
// For the opener or middle line at the index: the line that closes its block or, with
// stopAtMiddle, the next middle line of the same block when that comes first; -1 when none
// follows among the first count lines.
int32_t pvFindBlockEnd(const std::vector<ScriptLine>& lines, int32_t count, int32_t index, bool stopAtMiddle);

} // namespace korva
