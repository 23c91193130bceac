// The recorded answers: their stored text form and what a damaged one gives, and a replay that
// meets a question it has no answer for.
#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/TextCodec.h"
#include "platform/ui/testing/Driver.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include <QMessageBox>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Checks that recorded answers survive being written as text and read back, that a damaged text
// yields just the answers it really holds, and that a replay stops at a question it cannot answer.
// The tests share the global gProgram, where the answers, their count and the replay position
// live. Answers are recorded first, turned into text while recording is on, and read back after it
// is stopped. The stored text is encoded, so the tests decode it to see its fields, which are
// separated by the character with code 5.
const QChar mark(5);

struct AnswerRecordingTest : korva::testing::DatabaseFixture {
    AnswerRecordingTest()
        : DatabaseFixture(Start::Program)
    {
    }

    // After reading, the list holds a spare entry behind the answers, so comparing the whole list
    // would fail; answerCount says how many entries count.
    static QList<RecordedAnswer> inUse() { return gProgram.answers.mid(0, gProgram.answerCount); }
};

} // namespace

namespace korva {

// Stands in the namespace of the type, so that argument-dependent lookup finds it from inside
// QList and GoogleTest comparisons.
bool operator==(const RecordedAnswer& a, const RecordedAnswer& b)
{
    return a.kind == b.kind && a.prompt == b.prompt && a.answer == b.answer;
}

// GoogleTest finds this by its name and prints the three fields when a comparison fails, instead
// of raw bytes.
void PrintTo(const RecordedAnswer& a, std::ostream* os)
{
    *os << "{" << a.kind.toStdString() << ", " << a.prompt.toStdString() << ", " << a.answer.toStdString() << "}";
}

} // namespace korva

TEST_F(AnswerRecordingTest, TheTextFormKeepsEveryAnswerInItsFields)
{
    // Even without answers the text has its two leading fields, the version 1 and the count 0,
    // each closed by a separator.
    startAnswerRecording();
    EXPECT_EQ(txDecodeString(ieAnswersToText()), QStringLiteral("1") + mark + QStringLiteral("0") + mark)
        << "an empty list";
    ieAnswerRecord(QStringLiteral("import_butt"), QStringLiteral("Query"), QStringLiteral("3"));
    ieAnswerRecord(QStringLiteral("msgbox"), QStringLiteral("Replace \"Stock\"?\r\nIt exists."), QStringLiteral("6"));
    ieAnswerRecord(QStringLiteral("root"), QStringLiteral("Folder"), QStringLiteral("canc12"));
    const QList<RecordedAnswer> recorded = inUse();

    const QStringList fields = txDecodeString(ieAnswersToText()).split(mark);
    // Each answer takes four fields: an empty one, answer, prompt and kind. Before them stand
    // version and count, and the closing separator leaves one empty field at the end, so three
    // answers give 4 * 3 + 3 = 15 fields.
    ASSERT_EQ(fields.size(), 4 * 3 + 3);
    EXPECT_EQ(fields[1], QStringLiteral("3"));
    EXPECT_EQ(fields[2], QString());
    EXPECT_EQ(fields[3], QStringLiteral("3")) << "answer 0: answer, prompt, kind";
    EXPECT_EQ(fields[4], QStringLiteral("Query"));
    EXPECT_EQ(fields[5], QStringLiteral("import_butt"));
    // Answer i has its kind at 4 * i + 5, so the third one (i = 2) has it in field 13, just before
    // the empty last field 14.
    EXPECT_EQ(fields[4 * 2 + 5], QStringLiteral("root"));
    EXPECT_EQ(fields.last(), QString());

    const QString text = ieAnswersToText();
    stopAnswerRecording();
    ASSERT_TRUE(ieAnswersFromText(text));
    EXPECT_EQ(inUse(), recorded);
    ASSERT_EQ(gProgram.answers.size(), 4) << "one empty entry after the answers";
    EXPECT_EQ(gProgram.answers[3], RecordedAnswer{});

    // Reading replaces what was there: the three answers from before are gone and only the spare
    // empty entry remains.
    ASSERT_TRUE(ieAnswersFromText(txEncodeString(QStringLiteral("1") + mark + QStringLiteral("0") + mark)));
    EXPECT_EQ(gProgram.answerCount, 0);
    EXPECT_EQ(gProgram.answers.size(), 1);
}

TEST_F(AnswerRecordingTest, ASeparatorInsideAnAnswerDoesNotShiftTheAnswersAfterIt)
{
    startAnswerRecording();
    // The prompt contains the separator itself. Written unchanged it would add a field and move
    // the second answer by one; it is stored as a blank instead, so "Pick one" comes back.
    ieAnswerRecord(QStringLiteral("list"), QStringLiteral("Pick") + mark + QStringLiteral("one"), QStringLiteral("ffff1"));
    ieAnswerRecord(QStringLiteral("tval"), QStringLiteral("Which?"), QStringLiteral("1"));
    const QString text = ieAnswersToText();
    stopAnswerRecording();
    ASSERT_TRUE(ieAnswersFromText(text));
    ASSERT_EQ(gProgram.answerCount, 2);
    EXPECT_EQ(gProgram.answers[0].prompt, QStringLiteral("Pick one"));
    EXPECT_EQ(gProgram.answers[1],
        (RecordedAnswer { QStringLiteral("tval"), QStringLiteral("Which?"), QStringLiteral("1") }));
}

TEST_F(AnswerRecordingTest, ADamagedTextGivesOnlyTheAnswersItHolds)
{
    // One stored answer in the order of the text form, beginning with the separator that closes
    // its empty first field.
    const QString answer = mark + QStringLiteral("6") + mark + QStringLiteral("Sure?") + mark + QStringLiteral("msgbox");
    // The version decides whether the text is read at all; a bad count still counts as read, but
    // gives no answers. In the second case "7" is an answer without prompt and kind, so of the two
    // claimed answers just the first is kept.
    const struct {
        const char* name;
        QString decoded;
        bool read;
        int32_t count;
    } cases[] = {
        {"more answers claimed than held", QStringLiteral("1") + mark + QStringLiteral("5") + mark + answer + mark, true, 1},
        {"the last answer cut short", QStringLiteral("1") + mark + QStringLiteral("2") + mark + answer + mark + mark
                + QStringLiteral("7"), true, 1},
        {"a negative count", QStringLiteral("1") + mark + QStringLiteral("-3") + mark + answer + mark, true, 0},
        {"a count that is no number", QStringLiteral("1") + mark + QStringLiteral("x") + mark + answer + mark, true, 0},
        {"another version", QStringLiteral("2") + mark + QStringLiteral("1") + mark + answer + mark, false, 0},
        {"no text", QString(), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ieAnswersFromText(txEncodeString(c.decoded)), c.read);
        EXPECT_EQ(gProgram.answerCount, c.count);
        // The list may be longer than the count but not shorter, or indexing up to answerCount
        // would run past its end.
        EXPECT_GE(gProgram.answers.size(), c.count);
        if (c.count == 1) {
            EXPECT_EQ(gProgram.answers[0],
                (RecordedAnswer { QStringLiteral("msgbox"), QStringLiteral("Sure?"), QStringLiteral("6") }));
        }
    }
}

// The replay stops at a question of another kind, and at the end of its answers: the warning
// names both kinds, and the question is then asked.
TEST_F(AnswerRecordingTest, AReplayThatMeetsAnotherQuestionWarnsStopsAndAsks)
{
    // The single recorded "6" answers the box as Yes. No message answer is prepared here, since no
    // box should appear.
    startAnswerReplay({{QStringLiteral("msgbox"), QStringLiteral("Sure?"), QStringLiteral("6")}});
    EXPECT_EQ(suMsgBox(QStringLiteral("Sure?"), MsgBoxYesNo | MsgBoxQuestion), AnswerYes);
    EXPECT_EQ(gProgram.replayPos, 1);

    // The replay now stands behind its only answer. Two boxes follow, the warning and then the
    // real question, so their answers are prepared in that order; the warning shows an empty
    // recorded kind beside "msgbox".
    QString warning;
    QString asked;
    korva::testing::answerMessage(&warning);
    korva::testing::answerMessage(&asked, QMessageBox::No);
    EXPECT_EQ(suMsgBox(QStringLiteral("Replace?"), MsgBoxYesNo | MsgBoxQuestion), AnswerNo);
    EXPECT_TRUE(warning.contains(QStringLiteral("\"\"")) && warning.contains(QStringLiteral("\"msgbox\"")))
        << warning;
    EXPECT_EQ(asked, QStringLiteral("Replace?"));
    EXPECT_FALSE(gProgram.replayingUpdate);

    startAnswerReplay({{QStringLiteral("list"), QStringLiteral("Pick"), QStringLiteral("ffff1")}});
    korva::testing::answerMessage(&warning);
    EXPECT_FALSE(ieAnswerReplay(QStringLiteral("tval")));
    EXPECT_TRUE(warning.contains(QStringLiteral("\"list\"")) && warning.contains(QStringLiteral("\"tval\"")))
        << warning;
    // The kind would match the entry the replay stopped at, yet the result is false: a mismatch
    // ends the replay for good and does not just skip one question.
    EXPECT_FALSE(ieAnswerReplay(QStringLiteral("list"))) << "the replay stays off";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}
