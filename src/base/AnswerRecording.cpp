#include "base/AnswerRecording.h"

#include "common/SafeVal.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/TextCodec.h"
#include "exchange/ExchangeState.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

QString gReplayAnswer;

namespace {

const QChar fieldMark(5);
constexpr int fieldsPerAnswer = 4;
constexpr int fieldsBeforeAnswers = 2;

// The stored form cannot escape its separator: one inside a field would shift every later field.
QString storable(const QString& field)
{
    QString text = field;
    return text.replace(fieldMark, QLatin1Char(' '));
}

// Entries past the answers in use count as the empty entry.
RecordedAnswer entryAt(int32_t index)
{
    if (index < 0 || index >= gExchangeState.answerCount || index >= gExchangeState.answers.size())
        return {};
    return gExchangeState.answers[index];
}

QString mismatchWarning(const QString& recordedKind, const QString& askedKind)
{
    return txGetText(2861, 0)
        .replace(QLatin1String("[*1]"), recordedKind)
        .replace(QLatin1String("[*2]"), askedKind);
}

} // namespace

void ieAnswerRecord(const QString& kind, const QString& prompt, const QString& answer)
{
    gExchangeState.answers.resize(gExchangeState.answerCount + 1);
    if (!gExchangeState.recordingAnswers)
        return;
    gExchangeState.answers[gExchangeState.answerCount] = {kind, prompt, answer};
    ++gExchangeState.answerCount;
}

bool ieAnswerReplay(const QString& kind)
{
    if (!gExchangeState.replayingUpdate)
        return false;
    const RecordedAnswer next = entryAt(gExchangeState.replayPos);
    if (next.kind != kind) {
        // Cleared first: the warning is a message box, which asks for a replayed answer too.
        gExchangeState.replayingUpdate = false;
        suMsgBox(mismatchWarning(next.kind, kind), MsgBoxExclamation);
        return false;
    }
    gReplayAnswer = next.answer;
    ++gExchangeState.replayPos;
    return true;
}

QString ieAnswersToText()
{
    QString text = QStringLiteral("1") + fieldMark + QString::number(gExchangeState.answerCount) + fieldMark;
    for (int32_t i = 0; i < gExchangeState.answerCount; ++i) {
        const RecordedAnswer a = entryAt(i);
        text += fieldMark + storable(a.answer) + fieldMark + storable(a.prompt) + fieldMark + storable(a.kind)
            + fieldMark;
    }
    return txEncodeString(text);
}

bool ieAnswersFromText(const QString& text)
{
    const QStringList fields = txDecodeString(text).split(fieldMark);
    gExchangeState.answers.clear();
    gExchangeState.answerCount = 0;
    if (fields.size() <= fieldsBeforeAnswers || fields[0] != QLatin1String("1"))
        return false;
    const double claimed = std::floor(mathSafeVal(fields[1], true));
    const int32_t complete = int32_t((fields.size() - fieldsBeforeAnswers) / fieldsPerAnswer);
    gExchangeState.answerCount = int32_t(std::clamp<double>(claimed, 0, complete));
    gExchangeState.answers.resize(gExchangeState.answerCount + 1);
    for (int32_t i = 0; i < gExchangeState.answerCount; ++i) {
        const qsizetype at = qsizetype(fieldsPerAnswer) * i + 3;
        gExchangeState.answers[i] = {fields[at + 2], fields[at + 1], fields[at]};
    }
    return true;
}

QString ieAnswersListing(int32_t maxAnswers)
{
    QString listing;
    for (int32_t i = 0; i < std::min(gExchangeState.answerCount, maxAnswers); ++i) {
        const RecordedAnswer a = entryAt(i);
        listing += QStringLiteral("\r\n%1. %2: %3").arg(i + 1).arg(a.prompt, a.answer);
    }
    return listing;
}

void startAnswerRecording()
{
    gExchangeState.answers.clear();
    gExchangeState.answerCount = 0;
    gExchangeState.recordingAnswers = true;
}

QList<RecordedAnswer> stopAnswerRecording()
{
    gExchangeState.recordingAnswers = false;
    QList<RecordedAnswer> recorded = gExchangeState.answers.mid(0, gExchangeState.answerCount);
    gExchangeState.answers.clear();
    gExchangeState.answerCount = 0;
    return recorded;
}

void startAnswerReplay(const QList<RecordedAnswer>& answers)
{
    gExchangeState.answers = answers;
    gExchangeState.answerCount = int32_t(answers.size());
    gExchangeState.answers.append(RecordedAnswer{});
    gExchangeState.replayPos = 0;
    gExchangeState.replayingUpdate = true;
}

void stopAnswerReplay()
{
    gExchangeState.replayingUpdate = false;
    gExchangeState.replayPos = 0;
    gExchangeState.answers.clear();
    gExchangeState.answerCount = 0;
}

} // namespace korva
