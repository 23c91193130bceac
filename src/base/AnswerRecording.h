// The answers given to the questions of an import, recorded in order, their stored text form
// (the content of an update file) and their replay, which answers the same questions again
// without asking.
//
// Every asking site (message box "msgbox", two-choice question "tval", folder chooser "root",
// list picker "list", the wizard's import buttons "import_butt") first calls ieAnswerReplay with
// its kind and takes gReplayAnswer when it answers true; otherwise it asks and hands the answer
// to ieAnswerRecord.
#pragma once

#include <QList>
#include <QString>

#include <climits>
#include <cstdint>

namespace korva {

struct RecordedAnswer {
    QString kind;
    QString prompt;
    QString answer;
};

// The answers in use are entries 0 to gAnswerCount - 1; a loaded list holds one empty entry
// more, so that a replay that runs past its answers meets a kind no site asks for.
extern QList<RecordedAnswer> gAnswers;
extern int32_t gAnswerCount;
// Answers are appended only while this is set.
extern bool gRecordingAnswers;
// Set while an update is replayed; a question of another kind than the recorded one clears it.
extern bool gReplayingUpdate;
// The entry the next replay request takes.
extern int32_t gReplayPos;
// The answer that the last successful ieAnswerReplay took.
extern QString gReplayAnswer;

// Appends the answer while recording is on.
void ieAnswerRecord(const QString& kind, const QString& prompt, const QString& answer);

// While replaying, takes the entry at gReplayPos into gReplayAnswer and answers true. An entry
// of another kind (or none left) stops the replay with a warning naming both kinds and answers
// false, so the site asks the user.
bool ieAnswerReplay(const QString& kind);

// The stored text form of the answers in use, encoded: "1", Chr(5), the count, Chr(5), then per
// answer Chr(5), answer, Chr(5), prompt, Chr(5), kind, Chr(5).
QString ieAnswersToText();
// Replaces the answers by those of a stored text. Only answers whose three fields are all
// present are taken, whatever count the text claims. False (and no answers) for a text that is
// not in the stored form.
bool ieAnswersFromText(const QString& text);

// The first answers in use (all by default) as the user reads them: for each, a line break, its
// number from 1, ". ", its prompt, ": " and its answer.
QString ieAnswersListing(int32_t maxAnswers = INT32_MAX);

// Recording from an empty list, and its end with the answers recorded (the list is emptied).
void startAnswerRecording();
QList<RecordedAnswer> stopAnswerRecording();
// Replaying the answers from the first one, and its end (the list is emptied).
void startAnswerReplay(const QList<RecordedAnswer>& answers);
void stopAnswerReplay();

} // namespace korva
