/*
 * Sends message boxes through askUser, which logs the prompt, then takes a replayed answer, an
 * automatic one or the user's own. An answer that was not replayed is recorded afterwards, so a
 * later replay can supply it. The status-bar hint at the end is separate and works from an idle
 * counter in the session.
 */
#include "base/MsgBox.h"

#include "base/AnswerRecording.h"
#include "base/AskUserLink.h"
#include "base/DisplayLink.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Product.h"
#include "base/ProgramGlobals.h"
#include "base/SessionState.h"
#include "base/UnloggedMsgBox.h"
#include "common/BeepLink.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <cmath>

namespace korva {

namespace {

constexpr int32_t buttonSetMask = 7;
constexpr int16_t statusHintStep = 10;
constexpr int16_t statusStepMax = 11;

int32_t noMessagesSetting()
{
    // Without an open database the parameters are not consulted, and messages show as usual.
    if (gDbClosed != 0)
        return 0;
    return ParGetNum(gDbParams, QStringLiteral("nomessages"));
}

QString answerName(int32_t answer) { return answer == AnswerNo ? QStringLiteral("NO") : QStringLiteral("CANCEL"); }

} // namespace

int32_t suppressedAnswer(int32_t buttons)
{
    // The mask drops icon and default-button bits: Yes/No with a question icon is 36, and 36 & 7 =
    // 4, so No; an information box is 64, which leaves 0, so Cancel.
    return (buttons & buttonSetMask) == MsgBoxOkOnly ? AnswerCancel : AnswerNo;
}

namespace {

// Asks the prompt; the log and the recorded answers get loggedPrompt in its place.
int32_t askUser(
    const QString& prompt, const QString& loggedPrompt, int32_t buttons, const QString& title, bool important)
{
    txWriteLogLine(loggedPrompt, QStringLiteral("MSGBOX"));
    // A replayed answer returns at once: nothing is shown, and the answer is not recorded a second
    // time.
    if (ieAnswerReplay(QStringLiteral("msgbox")))
        return static_cast<int32_t>(std::round(mathSafeVal(gReplayAnswer, true)));

    const int32_t noMessages = noMessagesSetting();
    const bool suppressed = noMessages == 1 || (noMessages == 2 && !important);
    int32_t answer = 0;
    if (!suppressed) {
        answer = askUserLink().showMessage(prompt, buttons, title.isEmpty() ? productName() : title);
    } else {
        answer = suppressedAnswer(buttons);
        txLogEvent(QStringLiteral("Message: ") + loggedPrompt + QStringLiteral(". Autoreply: ") + answerName(answer),
            QStringLiteral("msg_cancel"));
        suShowLogWindow();
        beepLink().beep();
    }
    ieAnswerRecord(QStringLiteral("msgbox"), loggedPrompt, QString::number(answer));
    return answer;
}

} // namespace

int32_t suMsgBox(const QString& prompt, int32_t buttons, const QString& title, bool important)
{
    return askUser(prompt, prompt, buttons, title, important);
}

int32_t suMsgBoxUnlogged(const QString& prompt, int32_t buttons)
{
    return askUser(prompt, QStringLiteral("(not logged)"), buttons, {}, false);
}

void suShowMessagesOffNotice()
{
    // Goes straight to the link, because suMsgBox would suppress this notice under the very
    // setting it reports.
    if (noMessagesSetting() == 1)
        askUserLink().showMessage(txGetText(2806, 0), MsgBoxInformation, productName());
}

void suPaintStatusMessage(bool redraw)
{
    int16_t& steps = gSession.StatusIdleSteps;
    if (!redraw && steps < statusStepMax)
        ++steps;
    // The tick that brings the counter to 10 shows the hint; the next brings it to 11, where it
    // stays, so further ticks are silent and only a redraw shows the hint again.
    if ((!redraw && steps == statusHintStep) || (redraw && steps == statusStepMax))
        displayLink().showStatusHint(txGetText(1730, 0));
}

void suStatusMessageTick() { suPaintStatusMessage(false); }

// The numbered status messages have no texts; each counts as an idle step.
void suShowStatusMessage(int16_t) { suStatusMessageTick(); }

} // namespace korva
