// The input box and the small questions asked through the same window: a text, a password, a
// block of text, a formula, a variable name, a choice of two or three. The window is reached
// through the asking link (base/AskUserLink.h).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// A queued answer: while gQueuedInputCount is 1 or more, the next input box answers
// gQueuedInputText at once without showing anything (scripts answer a question ahead of time).
extern int16_t gQueuedInputCount;
extern QString gQueuedInputText;
// "1" after the last input box was cancelled or closed, "" after it was confirmed or answered
// from the queue.
extern QString gDialogCancelled;
// Left by a formula input box: whether the last formula checked was valid (-1) or not (0), and
// the value of the last valid one on the current record.
extern int16_t gInputMathValid;
extern double gInputMathValue;
// The number of input boxes loaded: each sits one step further right and down than the last.
extern int16_t gInputBoxDepth;

// Asks for a text: the answer when confirmed, else the default with gDialogCancelled "1". A
// browse filter of more than one character offers a Browse button that picks a file into the
// box; multiLine asks for a block of text (password then has no effect); kind "math" asks for
// a formula and shows its value as it is typed, and OK is refused while it is invalid.
QString suInputBox(const QString& prompt, const QString& defaultText, bool password = false,
    const QString& browseFilter = {}, bool multiLine = false, const QString& kind = {});

// Asks for a number as a formula: the formula as typed; its value in gInputMathValue.
QString suInputNumber(const QString& defaultText);

// Asks for a script variable's name (or a text), offering the variable menu and the choice to
// make the name a global variable; prompt "" asks with the standard prompt.
QString suInputTextFormula(const QString& text, const QString& prompt);

// Asks to choose one of two (0, 1) or three (0, 1, 2) options; -1 when cancelled. The two-way
// question is recorded and replayed with the import answers.
int16_t suAskTwoChoices(const QString& prompt, const QString& caption0, const QString& caption1);
int16_t suAskThreeChoices(const QString& prompt, const QString& caption0, const QString& caption1,
    const QString& caption2);

} // namespace korva
