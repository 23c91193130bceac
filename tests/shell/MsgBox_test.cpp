/*
 * Drives suMsgBox through real message boxes and through the paths that answer without one:
 * suppression by the database's parameters and replay of recorded answers. A test that expects a
 * box first queues a handler with the driver, because suMsgBox returns only once the box is
 * closed; the handler copies what the box shows and presses a button. Whether a box appears
 * depends on shared globals, mainly gDbClosed, gDbHead.Params and the recording state in gProgram.
 * Where no box may appear, no handler is queued and the driver's problem list has to stay empty.
 */
#include "base/MsgBox.h"

#include "base/AnswerRecording.h"
#include "base/Log.h"
#include "base/MessageText.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "platform/ui/WindowRoom.h"
#include "platform/ui/testing/Driver.h"
#include "store/DbHead.h"
#include "support/EachLanguage.h"

#include <QFile>
#include <QImage>
#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Writes the two globals directly, so no database file is needed. The parameter text frames the
// entry with control characters: for "1" it is char 7, char 6, "nomessages", char 7, "1", char 7.
void openDatabaseWithNoMessages(const char* value)
{
    // 0 means a database is open; the tests use -1 for none.
    gDbClosed = 0;
    gDbHead.Params = QString(QChar(7)) + QChar(6) + QStringLiteral("nomessages") + QChar(7) + QString::fromLatin1(value) + QChar(7);
}

// Answers the next box by clicking a button and remembers what it showed.
struct ShownBox {
    QString title;
    QString text;
    // Captions without the "&" that marks the access key, in the order the box returns its
    // buttons.
    QStringList buttons;
};

// Must be called before the box opens. The handler keeps a reference to shown, which therefore has
// to outlive the box, but a copy of the button caption, because that may be a temporary of the
// caller.
void answerWith(const QString& button, ShownBox& shown)
{
    ui::testing::answerNextModal([&shown, button](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        shown.title = box->windowTitle();
        shown.text = box->text();
        // The captions are appended, so a ShownBox serves for one box only.
        for (QAbstractButton* b : box->buttons())
            shown.buttons << b->text().remove(QLatin1Char('&'));
        // Clicking comes last, since it ends the box and everything has to be read while it is
        // open.
        ui::testing::clickButton(box, button);
    });
}

} // namespace

TEST(MsgBox, ShowsTheButtonSetAndAnswersThePressedButton)
{
    // The button set is combined by OR with an icon flag in some cases; the answer has to follow
    // the pressed button whatever the icon.
    const struct {
        int32_t buttons;
        const char* press;
        int32_t answer;
    } cases[] = {
        {MsgBoxOkOnly | MsgBoxInformation, "OK", AnswerOk},
        {MsgBoxOkCancel, "Cancel", AnswerCancel},
        {MsgBoxAbortRetryIgnore, "Retry", AnswerRetry},
        {MsgBoxYesNoCancel | MsgBoxQuestion, "No", AnswerNo},
        {MsgBoxYesNo, "Yes", AnswerYes},
        {MsgBoxRetryCancel | MsgBoxCritical, "Retry", AnswerRetry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        ShownBox shown;
        answerWith(QString::fromLatin1(c.press), shown);
        EXPECT_EQ(suMsgBox(QStringLiteral("Proceed?"), c.buttons), c.answer);
        EXPECT_EQ(shown.text, QStringLiteral("Proceed?"));
        EXPECT_EQ(shown.title, QStringLiteral("Quorvane Inventory"));  // an empty title is the product name
    }
    ShownBox titled;
    answerWith(QStringLiteral("OK"), titled);
    suMsgBox(QStringLiteral("Done."), MsgBoxOkOnly, QStringLiteral("Import"));
    EXPECT_EQ(titled.title, QStringLiteral("Import"));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// The buttons read the program's language: a Spanish question offered "Yes", "No" and "Cancel".
TEST(MsgBox, ButtonsReadTheProgramsLanguage)
{
    // The texts are looked up at each call, so they come in the language that is current at that
    // moment.
    const auto text = [](int16_t group, int16_t item) { return txGetText(group, item).remove(QLatin1Char('&')); };
    korva::testing::inEachLanguage([&](const QString&) {
        // The table is built inside the callback because its captions differ from one language to
        // the next.
        const struct {
            int32_t buttons;
            QStringList shown;
        } cases[] = {
            {MsgBoxOkCancel, {text(3, 0), text(4, 0)}},
            {MsgBoxYesNoCancel, {text(6, 0), text(6, 1), text(4, 0)}},
            {MsgBoxAbortRetryIgnore, {text(6, 3), text(6, 2), text(6, 4)}},
        };
        for (const auto& c : cases) {
            ShownBox shown;
            // Presses the last expected caption, so a box whose buttons are in the wrong language
            // already fails at the click.
            answerWith(c.shown.back(), shown);
            suMsgBox(QStringLiteral("Proceed?"), c.buttons);
            // The order of the buttons is up to the box's layout, so both lists are sorted and
            // only the set of captions is compared.
            shown.buttons.sort();
            QStringList expected = c.shown;
            expected.sort();
            EXPECT_EQ(shown.buttons, expected);
        }
    });
}

// A box sizes itself to its prompt and buttons: "Done." left only "Quo...tory" of its title.
TEST(MsgBox, AShortPromptLeavesRoomForTheWholeTitle)
{
    // The width is taken while the box is open. With a prompt as short as "OK" the text cannot
    // widen the box, so the title has to.
    int width = 0;
    ui::testing::answerNextModal([&width](QWidget* window) {
        width = window->width();
        ui::testing::clickButton(window, QStringLiteral("OK"));
    });
    suMsgBox(QStringLiteral("OK"), MsgBoxOkOnly | MsgBoxInformation);
    EXPECT_GE(width, ui::titleBarWidth(QStringLiteral("Quorvane Inventory")));
}

// With nomessages at "1" even a message marked important by the last argument is suppressed. A box
// with only an OK button asks nothing and answers Cancel; the others answer No, even sets without
// a No button such as Retry and Cancel.
TEST(MsgBox, SuppressedQuestionsAnswerNoAndPlainMessagesCancel)
{
    openDatabaseWithNoMessages("1");
    const struct {
        int32_t buttons;
        int32_t answer;
        const char* word;
    } cases[] = {
        {MsgBoxOkOnly | MsgBoxInformation, AnswerCancel, "CANCEL"},
        {MsgBoxOkCancel, AnswerNo, "NO"},
        {MsgBoxAbortRetryIgnore, AnswerNo, "NO"},
        {MsgBoxYesNoCancel, AnswerNo, "NO"},
        {MsgBoxYesNo | MsgBoxQuestion, AnswerNo, "NO"},
        {MsgBoxRetryCancel, AnswerNo, "NO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(suMsgBox(QStringLiteral("Delete it?"), c.buttons, {}, true), c.answer);
        EXPECT_EQ(logWindowRows().back().kind, QStringLiteral("msg_cancel"));
        // The reply is joined to the prompt with a full stop, whatever the prompt ends in: "Delete
        // it?" is logged as "Message: Delete it?. Autoreply: NO".
        EXPECT_EQ(logWindowRows().back().text, QStringLiteral("Message: Delete it?. Autoreply: ") + QLatin1String(c.word));
    }
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());  // nothing was shown
}

TEST(MsgBox, NoMessagesTwoShowsOnlyImportantMessagesAndOnlyWithADatabase)
{
    openDatabaseWithNoMessages("2");
    ShownBox shown;
    answerWith(QStringLiteral("Yes"), shown);
    // Only one answer is queued. The important question uses it up, so the unimportant one after
    // it must return No without opening a box.
    EXPECT_EQ(suMsgBox(QStringLiteral("Important?"), MsgBoxYesNo, {}, true), AnswerYes);
    EXPECT_EQ(suMsgBox(QStringLiteral("Unimportant?"), MsgBoxYesNo, {}, false), AnswerNo);

    openDatabaseWithNoMessages("1");
    gDbClosed = -1;  // without an open database the switch has no effect
    ShownBox closed;
    answerWith(QStringLiteral("OK"), closed);
    EXPECT_EQ(suMsgBox(QStringLiteral("Shown anyway."), MsgBoxOkOnly), AnswerOk);
    EXPECT_EQ(closed.text, QStringLiteral("Shown anyway."));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST(MsgBox, AnswersAreRecordedAndReplayed)
{
    // The first answer comes from a button, the second from suppression, and the recording has to
    // hold both in that order.
    startAnswerRecording();
    ShownBox shown;
    answerWith(QStringLiteral("No"), shown);
    suMsgBox(QStringLiteral("Overwrite?"), MsgBoxYesNo);
    openDatabaseWithNoMessages("1");
    suMsgBox(QStringLiteral("Skip?"), MsgBoxRetryCancel);  // suppressed answers are recorded too
    const QList<RecordedAnswer> recorded = stopAnswerRecording();
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].kind, QStringLiteral("msgbox"));
    EXPECT_EQ(recorded[0].prompt, QStringLiteral("Overwrite?"));
    // Answers are recorded as their number in text form: AnswerNo is 7. The suppressed Retry and
    // Cancel box also records 7, though it has no such button.
    EXPECT_EQ(recorded[0].answer, QStringLiteral("7"));
    EXPECT_EQ(recorded[1].answer, QStringLiteral("7"));

    // A replay answers without showing or recording anything; a non-number replays as 0.
    gDbClosed = -1;
    // With the database marked closed, suppression cannot supply these answers, so they can only
    // come from the queue: "6" is AnswerYes and "x" becomes 0.
    startAnswerReplay({{QStringLiteral("msgbox"), {}, QStringLiteral("6")}, {QStringLiteral("msgbox"), {}, QStringLiteral("x")}});
    // Recording is switched on during the replay to show that the replay wins; otherwise the count
    // below would rise above the two queued answers.
    gProgram.recordingAnswers = true;
    EXPECT_EQ(suMsgBox(QStringLiteral("Overwrite?"), MsgBoxYesNo), AnswerYes);
    EXPECT_EQ(suMsgBox(QStringLiteral("Overwrite?"), MsgBoxYesNo), 0);
    EXPECT_EQ(gProgram.answerCount, 2) << "nothing was appended to the replayed answers";
    stopAnswerRecording();
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// The message is suppressed and still reaches the log file, so logging does not depend on a box
// being shown.
TEST(MsgBox, EveryMessageIsLogged)
{
    txOpenLogFile();
    openDatabaseWithNoMessages("1");
    suMsgBox(QStringLiteral("Logged message"), MsgBoxOkOnly);
    const QString path = logFilePath();
    // The log is closed before it is read back, so the line is looked for in a finished file.
    txCloseLogFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(" MSGBOX       Logged message\r\n"));
}

TEST(MsgBox, ScreenshotOfAQuestion)
{
    QString path;
    ui::testing::answerNextModal([&path](QWidget* box) {
        path = ui::testing::screenshot(box, QStringLiteral(KORVA_SCREENSHOT_DIR "/msgbox.png"));
        ui::testing::clickButton(box, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(suMsgBox(QStringLiteral("The record was changed. Save the changes?"), MsgBoxYesNoCancel | MsgBoxQuestion),
        AnswerCancel);
    // A null image means that the screenshot was not written or cannot be read.
    EXPECT_FALSE(QImage(path).isNull());
}

// A damaged stored text reached a box whole: a megabyte of bytes read as text took minutes of
// text layout. The box shows a bounded, clean start of it.
TEST(MsgBox, StoredDataInAPromptIsShownBoundedAndClean)
{
    // Mixes what must survive (tab, line break, a whole surrogate pair) with what must not. The
    // two control characters, the direction override and each lone surrogate turn into U+FFFD, and
    // the 40 combining accents on one letter shrink to 4.
    QString damaged = QStringLiteral("Damaged: a\tb\r\nc\x01\x1b[31m") + QChar(0x202E) + QStringLiteral("evil")
        + QChar(0xD800) + QStringLiteral("x") + QChar(0xDFFF) + QStringLiteral("e") + QString(40, QChar(0x0301))
        + QStringLiteral("\xD83D\xDE00 ok");
    // Adds 1,048,576 characters that run through the codes 0 to 255 again and again, with a space
    // in place of each line feed.
    for (int i = 0; i < 1 << 20; ++i)
        damaged += QChar(char16_t(i % 256 == 10 ? 32 : i % 256));
    damaged += QString(5000, u'\n');
    ShownBox shown;
    answerWith(QStringLiteral("OK"), shown);
    suMsgBox(damaged, MsgBoxOkOnly, QString(5000, u'T'));

    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Damaged: a\tb\r\nc\uFFFD\uFFFD[31m\uFFFDevil\uFFFDx\uFFFDe")
        + QString(4, QChar(0x0301)) + QStringLiteral("\xD83D\xDE00 ok")))
        << shown.text.left(60).toStdString();
    // One character more than the limit is allowed for the ellipsis that marks the cut.
    EXPECT_LE(shown.text.size(), messageMaxChars + 1);
    EXPECT_TRUE(shown.text.endsWith(QChar(0x2026)));
    EXPECT_LE(shown.title.size(), 201);
    for (qsizetype i = 0; i < shown.text.size(); ++i) {
        const QChar c = shown.text.at(i);
        ASSERT_TRUE(c == u'\n' || c == u'\r' || c == u'\t' || c.category() != QChar::Other_Control) << i;
        // A low surrogate must follow a high one, or half a character would be left in the text.
        ASSERT_FALSE(c.isLowSurrogate() && !(i > 0 && shown.text.at(i - 1).isHighSurrogate())) << i;
    }
    // Many short lines are bounded too.
    ShownBox lines;
    answerWith(QStringLiteral("OK"), lines);
    suMsgBox(QString(5000, u'\n'));
    EXPECT_LE(lines.text.count(u'\n'), messageMaxLines);
}
