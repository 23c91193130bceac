/*
 * Holds one shared state with two separate lists, the answers being recorded and those being
 * replayed. Replay runs strictly in recorded order, so the questions must come in the same
 * sequence of kinds.
 */
#include "exchange/AnswerRecording.h"

#include "shell/Log.h"

namespace korva {

QString gReplayAnswer;

namespace {

struct Recording {
    bool recording = false;
    QList<RecordedAnswer> recorded;
    bool replaying = false;
    QList<RecordedAnswer> toReplay;
    qsizetype next = 0;
};

Recording& rec()
{
    static Recording r;
    return r;
}

} // namespace

void ieAnswerRecord(const QString& kind, const QString& prompt, const QString& answer)
{
    if (rec().recording)
        rec().recorded.append({kind, prompt, answer});
}

bool ieAnswerReplay(const QString& kind)
{
    Recording& r = rec();
    if (!r.replaying)
        return false;
    // Only the kind is compared, not the prompt. After a mismatch, later calls return false until
    // a replay is started again.
    if (r.next >= r.toReplay.size() || r.toReplay[r.next].kind != kind) {
        txWriteLogLine(QStringLiteral("Answer replay stopped: no recorded answer of kind ") + kind, QStringLiteral("replay"));
        stopAnswerReplay();
        return false;
    }
    // Set only on success, so after a false answer it still holds the previous text.
    gReplayAnswer = r.toReplay[r.next++].answer;
    return true;
}

void startAnswerRecording()
{
    rec().recording = true;
    // Drops answers of an earlier recording that were not fetched.
    rec().recorded.clear();
}

QList<RecordedAnswer> stopAnswerRecording()
{
    rec().recording = false;
    // Hands the list over and leaves an empty one behind.
    return std::exchange(rec().recorded, {});
}

void startAnswerReplay(const QList<RecordedAnswer>& answers)
{
    rec().replaying = true;
    rec().toReplay = answers;
    rec().next = 0;
}

void stopAnswerReplay()
{
    rec().replaying = false;
    rec().toReplay.clear();
    rec().next = 0;
}

} // namespace korva
