/*
 * Keeps the questions and answers of an import in gProgram, where recording and replay share one
 * list: starting either discards what the list held. answerCount, not the list's size, says how
 * many entries are in use, since the list may carry a spare empty entry. ieAnswersFromText only
 * loads the list; the replay position and flag are set by startAnswerReplay.
 */
#include "base/AnswerRecording.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/TextCodec.h"
#include "common/SafeVal.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

QString gReplayAnswer;

namespace {

const QChar fieldMark(5);
// Each answer opens with a mark of its own right after the closing mark before it, so splitting
// yields an empty field, then answer, prompt and kind.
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
    if (index < 0 || index >= gProgram.answerCount || index >= gProgram.answers.size())
        return {};
    return gProgram.answers[index];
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
    // Runs even with recording off: the list is cut or grown to the answers in use plus one slot,
    // which a recorded answer then fills.
    gProgram.answers.resize(gProgram.answerCount + 1);
    if (!gProgram.recordingAnswers)
        return;
    gProgram.answers[gProgram.answerCount] = {kind, prompt, answer};
    ++gProgram.answerCount;
}

bool ieAnswerReplay(const QString& kind)
{
    if (!gProgram.replayingUpdate)
        return false;
    // Past the last answer this is the empty entry, so running out takes the same path as a
    // mismatch of kinds.
    const RecordedAnswer next = entryAt(gProgram.replayPos);
    if (next.kind != kind) {
        // Cleared first: the warning is a message box, which asks for a replayed answer too.
        gProgram.replayingUpdate = false;
        suMsgBox(mismatchWarning(next.kind, kind), MsgBoxExclamation);
        return false;
    }
    gReplayAnswer = next.answer;
    ++gProgram.replayPos;
    return true;
}

QString ieAnswersToText()
{
    QString text = QStringLiteral("1") + fieldMark + QString::number(gProgram.answerCount) + fieldMark;
    for (int32_t i = 0; i < gProgram.answerCount; ++i) {
        const RecordedAnswer a = entryAt(i);
        text += fieldMark + storable(a.answer) + fieldMark + storable(a.prompt) + fieldMark + storable(a.kind)
            + fieldMark;
    }
    return txEncodeString(text);
}

bool ieAnswersFromText(const QString& text)
{
    const QStringList fields = txDecodeString(text).split(fieldMark);
    gProgram.answers.clear();
    gProgram.answerCount = 0;
    if (fields.size() <= fieldsBeforeAnswers || fields[0] != QLatin1String("1"))
        return false;
    const double claimed = std::floor(mathSafeVal(fields[1], true));
    const int32_t complete = int32_t((fields.size() - fieldsBeforeAnswers) / fieldsPerAnswer);
    // One whole answer splits into 7 fields and (7 - 2) / 4 = 1, so a claimed count of 5 is cut to
    // 1 and the reads below stay inside the list.
    gProgram.answerCount = int32_t(std::clamp<double>(claimed, 0, complete));
    gProgram.answers.resize(gProgram.answerCount + 1);
    for (int32_t i = 0; i < gProgram.answerCount; ++i) {
        // The first answer starts at field 3, the second at 7; the stored order is the reverse of
        // the struct's.
        const qsizetype at = qsizetype(fieldsPerAnswer) * i + 3;
        gProgram.answers[i] = {fields[at + 2], fields[at + 1], fields[at]};
    }
    return true;
}

QString ieAnswersListing(int32_t maxAnswers)
{
    QString listing;
    for (int32_t i = 0; i < std::min(gProgram.answerCount, maxAnswers); ++i) {
        const RecordedAnswer a = entryAt(i);
        // Both texts go in with one arg call, so a "%3" inside a prompt is not replaced by the
        // answer.
        listing += QStringLiteral("\r\n%1. %2: %3").arg(i + 1).arg(a.prompt, a.answer);
    }
    return listing;
}

void startAnswerRecording()
{
    gProgram.answers.clear();
    gProgram.answerCount = 0;
    gProgram.recordingAnswers = true;
}

QList<RecordedAnswer> stopAnswerRecording()
{
    gProgram.recordingAnswers = false;
    QList<RecordedAnswer> recorded = gProgram.answers.mid(0, gProgram.answerCount);
    gProgram.answers.clear();
    gProgram.answerCount = 0;
    return recorded;
}

void startAnswerReplay(const QList<RecordedAnswer>& answers)
{
    gProgram.answers = answers;
    gProgram.answerCount = int32_t(answers.size());
    // Added after the count is taken, so it stays outside the answers in use.
    gProgram.answers.append(RecordedAnswer{});
    gProgram.replayPos = 0;
    gProgram.replayingUpdate = true;
}

void stopAnswerReplay()
{
    gProgram.replayingUpdate = false;
    gProgram.replayPos = 0;
    gProgram.answers.clear();
    gProgram.answerCount = 0;
}

} // namespace korva
