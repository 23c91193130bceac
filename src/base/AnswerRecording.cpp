#include "base/AnswerRecording.h"

#include "common/SafeVal.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/TextCodec.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

QList<RecordedAnswer> gAnswers;
int32_t gAnswerCount = 0;
bool gRecordingAnswers = false;
bool gReplayingUpdate = false;
int32_t gReplayPos = 0;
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
    if (index < 0 || index >= gAnswerCount || index >= gAnswers.size())
        return {};
    return gAnswers[index];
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
    gAnswers.resize(gAnswerCount + 1);
    if (!gRecordingAnswers)
        return;
    gAnswers[gAnswerCount] = {kind, prompt, answer};
    ++gAnswerCount;
}

bool ieAnswerReplay(const QString& kind)
{
    if (!gReplayingUpdate)
        return false;
    const RecordedAnswer next = entryAt(gReplayPos);
    if (next.kind != kind) {
        // Cleared first: the warning is a message box, which asks for a replayed answer too.
        gReplayingUpdate = false;
        suMsgBox(mismatchWarning(next.kind, kind), MsgBoxExclamation);
        return false;
    }
    gReplayAnswer = next.answer;
    ++gReplayPos;
    return true;
}

QString ieAnswersToText()
{
    QString text = QStringLiteral("1") + fieldMark + QString::number(gAnswerCount) + fieldMark;
    for (int32_t i = 0; i < gAnswerCount; ++i) {
        const RecordedAnswer a = entryAt(i);
        text += fieldMark + storable(a.answer) + fieldMark + storable(a.prompt) + fieldMark + storable(a.kind)
            + fieldMark;
    }
    return txEncodeString(text);
}

bool ieAnswersFromText(const QString& text)
{
    const QStringList fields = txDecodeString(text).split(fieldMark);
    gAnswers.clear();
    gAnswerCount = 0;
    if (fields.size() <= fieldsBeforeAnswers || fields[0] != QLatin1String("1"))
        return false;
    const double claimed = std::floor(mathSafeVal(fields[1], true));
    const int32_t complete = int32_t((fields.size() - fieldsBeforeAnswers) / fieldsPerAnswer);
    gAnswerCount = int32_t(std::clamp<double>(claimed, 0, complete));
    gAnswers.resize(gAnswerCount + 1);
    for (int32_t i = 0; i < gAnswerCount; ++i) {
        const qsizetype at = qsizetype(fieldsPerAnswer) * i + 3;
        gAnswers[i] = {fields[at + 2], fields[at + 1], fields[at]};
    }
    return true;
}

QString ieAnswersListing(int32_t maxAnswers)
{
    QString listing;
    for (int32_t i = 0; i < std::min(gAnswerCount, maxAnswers); ++i) {
        const RecordedAnswer a = entryAt(i);
        listing += QStringLiteral("\r\n%1. %2: %3").arg(i + 1).arg(a.prompt, a.answer);
    }
    return listing;
}

void startAnswerRecording()
{
    gAnswers.clear();
    gAnswerCount = 0;
    gRecordingAnswers = true;
}

QList<RecordedAnswer> stopAnswerRecording()
{
    gRecordingAnswers = false;
    QList<RecordedAnswer> recorded = gAnswers.mid(0, gAnswerCount);
    gAnswers.clear();
    gAnswerCount = 0;
    return recorded;
}

void startAnswerReplay(const QList<RecordedAnswer>& answers)
{
    gAnswers = answers;
    gAnswerCount = int32_t(answers.size());
    gAnswers.append(RecordedAnswer{});
    gReplayPos = 0;
    gReplayingUpdate = true;
}

void stopAnswerReplay()
{
    gReplayingUpdate = false;
    gReplayPos = 0;
    gAnswers.clear();
    gAnswerCount = 0;
}

} // namespace korva
