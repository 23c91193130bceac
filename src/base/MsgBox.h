// The program's one message box: logs every message, honours the database's "nomessages"
// switch, and takes part in recording and replaying answers.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Button sets (lowest three bits), icons and default buttons, as the callers pass them.
enum MsgBoxStyle : int32_t {
    MsgBoxOkOnly = 0,
    MsgBoxOkCancel = 1,
    MsgBoxAbortRetryIgnore = 2,
    MsgBoxYesNoCancel = 3,
    MsgBoxYesNo = 4,
    MsgBoxRetryCancel = 5,
    MsgBoxCritical = 16,
    MsgBoxQuestion = 32,
    MsgBoxExclamation = 48,
    MsgBoxInformation = 64,
    MsgBoxDefaultButton2 = 256,
    MsgBoxDefaultButton3 = 512,
};

// The button the user pressed.
enum MsgBoxAnswer : int32_t {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

// Shows the prompt (title "" = the product name) and answers the pressed button. While a
// database is open, its "nomessages" 1 suppresses every message and 2 every one not marked
// important; a suppressed message is answered No, a plain OK message Cancel.
int32_t suMsgBox(const QString& prompt, int32_t buttons = MsgBoxOkOnly, const QString& title = {},
    bool important = false);

// The answer a suppressed message with these buttons gets: Cancel for a plain OK message, No for
// every other set (callers of OK/Cancel, Retry/Cancel and Abort/Retry/Ignore go on only on their
// positive button).
int32_t suppressedAnswer(int32_t buttons);

// Tells the user that the open database switched messages off ("nomessages" 1).
void suShowMessagesOffNotice();

// The status-bar hint: counts idle steps of the status bar and shows the hint after ten.
void suPaintStatusMessage(bool redraw);
void suStatusMessageTick();
void suShowStatusMessage(int16_t number);

} // namespace korva
