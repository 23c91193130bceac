// Recording the user's answers to questions, and replaying them to repeat a recorded import.
#pragma once

#include <QList>
#include <QString>

namespace korva {

struct RecordedAnswer {
    QString kind;
    QString prompt;
    QString answer;
};

// The answer that the last successful ieAnswerReplay took.
extern QString gReplayAnswer;

// Appends the answer while recording is on.
void ieAnswerRecord(const QString& kind, const QString& prompt, const QString& answer);

// While replaying, takes the next recorded answer into gReplayAnswer and answers true; a
// recorded answer of another kind (or none left) stops the replay and answers false.
bool ieAnswerReplay(const QString& kind);

void startAnswerRecording();
QList<RecordedAnswer> stopAnswerRecording();
void startAnswerReplay(const QList<RecordedAnswer>& answers);
void stopAnswerReplay();

} // namespace korva
