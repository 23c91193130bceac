/*
 * Sends each question to the asking link, unless a queued text or a replayed answer settles it
 * first. The queue serves suInputBox, and through it suInputNumber; replay serves the two-way
 * choice.
 */
#include "base/InputBox.h"

#include "base/AnswerRecording.h"
#include "base/AskUserLink.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "common/SafeVal.h"

namespace korva {

QString suInputBox(const QString& prompt, const QString& defaultText, bool password,
    const QString& browseFilter, bool multiLine, const QString& kind)
{
    if (gProgram.queuedInputCount >= 1) {
        gProgram.dialogCancelled.clear();
        // Only the count goes down, so a count of 3 gives the same text to three boxes in a row.
        --gProgram.queuedInputCount;
        return gProgram.queuedInputText;
    }
    return askUserLink().askText(prompt, defaultText, password, browseFilter, multiLine, kind);
}

QString suInputNumber(const QString& defaultText)
{
    return suInputBox(txGetText(144, 1), defaultText, false, QString(), false, QStringLiteral("math"));
}

QString suInputTextFormula(const QString& text, const QString& prompt)
{
    return askUserLink().askVariableName(text, prompt);
}

int16_t suAskTwoChoices(const QString& prompt, const QString& caption0, const QString& caption1)
{
    if (ieAnswerReplay(QStringLiteral("tval")))
        return int16_t(mathSafeVal(gReplayAnswer, true));
    const int16_t answer = askUserLink().askChoice(prompt, { caption0, caption1 });
    // A cancelled question is recorded too, as "-1". A replayed answer returns above and is not
    // recorded again.
    ieAnswerRecord(QStringLiteral("tval"), prompt, QString::number(answer));
    return answer;
}

int16_t suAskThreeChoices(
    const QString& prompt, const QString& caption0, const QString& caption1, const QString& caption2)
{
    return askUserLink().askChoice(prompt, { caption0, caption1, caption2 });
}

} // namespace korva
