/*
 * Exercises the small services behind the dialogs: number texts, a growing list, lookups in the
 * open database's tables, the help window and the new password dialog. The services that open
 * modal windows block their caller, so a test queues its answers first, in the order the windows
 * will appear, and then makes the call. Much of the state is global, namely rights, program
 * folders, timers, forms and the help viewer. The fixture restores the rights, and the tests put
 * back the rest themselves.
 */
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/Help.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/LongList.h"
#include "dialogs/NewPassword.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/PasswordVerifier.h"
#include "store/Timers.h"
#include "support/DialogAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Answers the next password prompt: checks that its characters are hidden, types the text and
// presses OK, or presses Cancel when the text is null. A shot name keeps a screenshot of it.
void answerPassword(const QString& text, QString* prompt = nullptr, const char* shot = nullptr)
{
    // Text and shot name are copied because the lambda runs after this function has returned. The
    // prompt is kept as a pointer and has to live until the window has been answered.
    ui::testing::answerNextModal([text, prompt, shot](QWidget* w) {
        // Appends instead of replacing, so one string can gather the labels of several prompts in
        // a row.
        if (prompt)
            for (QLabel* label : w->findChildren<QLabel*>())
                *prompt += label->text() + QLatin1Char('\n');
        QLineEdit* edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        // Null and empty differ here: a null text leaves the field alone and leads to Cancel,
        // while an empty one is entered and confirmed with OK.
        if (!text.isNull())
            edit->setText(text);
        if (shot)
            ui::testing::screenshot(w, QStringLiteral(KORVA_SCREENSHOT_DIR "/") + QLatin1String(shot));
        const QString wanted = text.isNull() ? QStringLiteral("Cancel") : QStringLiteral("OK");
        for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
            // Button texts may carry an ampersand for the shortcut key, so "&OK" has to compare
            // equal to "OK".
            if (button->text().remove(QLatin1Char('&')) == wanted) {
                button->click();
                // Leaves at once, since the click ends the prompt and the failure below is meant
                // for a window without the wanted button.
                return;
            }
        }
        ADD_FAILURE() << "no " << wanted.toStdString() << " button";
    });
}

// The program's own texts, and every right granted.
class DialogServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The real texts are loaded because the tests compare prompts and messages by text number.
        ASSERT_TRUE(txLoadTextFile(QStringLiteral(KORVA_SOURCE_DIR "/program/Texts/main_eng.txt"), false));
        // Saved before the fill, so a test may take a single right away and TearDown still
        // restores the state from before.
        savedRights = gProgram.rightEnabled;
        gProgram.rightEnabled.fill(1);
    }
    void TearDown() override { gProgram.rightEnabled = savedRights; }

    std::array<uint8_t, rightCount> savedRights{};
};

} // namespace

TEST_F(DialogServices, NumberOrEmpty)
{
    EXPECT_EQ(suNumberOrEmpty(0), QString());
    // Only zero turns into an empty text; negative numbers keep their sign.
    EXPECT_EQ(suNumberOrEmpty(-5), QStringLiteral("-5"));
    EXPECT_EQ(suNumberOrEmpty(32767), QStringLiteral("32767"));
}

TEST_F(DialogServices, AppendLongGrowsInSteps)
{
    LongList list;
    std::vector<size_t> roomAfter;
    for (int32_t i = 0; i < 34; ++i) {
        suAppendLong(list, i * 10);
        // The entry at index i is the room after append i + 1, so roomAfter[19] belongs to the
        // 20th append.
        roomAfter.push_back(list.Items.size());
    }
    // The room grows by 14 as soon as the count reaches the last slot: 20 items in 21 slots lead
    // to 35, and 34 items in 35 lead to 49. One slot beyond the items therefore stays free.
    EXPECT_EQ(roomAfter[0], 21u);   // indices 0 to 20
    EXPECT_EQ(roomAfter[18], 21u);
    EXPECT_EQ(roomAfter[19], 35u);  // the 20th append: 0 to 34
    EXPECT_EQ(roomAfter[32], 35u);
    EXPECT_EQ(roomAfter[33], 49u);  // the 34th append: 0 to 48
    ASSERT_EQ(list.Count, 34);
    for (int32_t i = 0; i < 34; ++i)
        EXPECT_EQ(list.Items[size_t(i)], i * 10);
}

TEST_F(DialogServices, TimerIndexAndShownForms)
{
    // The timers belong to the shared database, so list and count are saved together and put back
    // together.
    const std::vector<TimerDef> savedTimers = gDatabase.timers;
    const int16_t savedTimerCount = gDatabase.timerCount;
    gDatabase.timers.assign(3, TimerDef{});
    gDatabase.timers[0].Id = 7;
    gDatabase.timers[1].Id = 9;
    gDatabase.timers[2].Id = 7;
    gDatabase.timerCount = 3;
    EXPECT_EQ(suTimerIndex(9), 1);
    // Id 7 stands at index 0 and again at index 2; the first match wins. An id that is not there
    // gives -1.
    EXPECT_EQ(suTimerIndex(7), 0);
    EXPECT_EQ(suTimerIndex(8), -1);
    gDatabase.timers = savedTimers;
    gDatabase.timerCount = savedTimerCount;

    const int32_t savedFormCount = gDatabase.head.FormCount;
    // Forms are counted from index 1 up to FormCount. Of 1 to 3, the second is hidden, which
    // leaves 2; the fourth is shown but lies past the count.
    gDatabase.head.FormCount = 3;
    gDatabase.forms[1].Hidden = 0;
    gDatabase.forms[2].Hidden = 1;
    gDatabase.forms[3].Hidden = 0;
    gDatabase.forms[4].Hidden = 0; // beyond gFormCount
    EXPECT_EQ(suCountShownForms(), 2);
    gDatabase.head.FormCount = 0;
    EXPECT_EQ(suCountShownForms(), 0);
    for (int i = 1; i <= 4; ++i)
        gDatabase.forms[size_t(i)].Hidden = 0;
    gDatabase.head.FormCount = savedFormCount;
}

TEST_F(DialogServices, HelpAsksTheViewerForTheTopicInTheHelpFolder)
{
    QTemporaryDir dir;
    const QString savedApp = gProgram.appPath, savedEdition = gProgram.editionFolder;
    gProgram.appPath = dir.path() + QLatin1Char('/');
    // The folder names are joined without adding a separator, so both have to end with a slash.
    gProgram.editionFolder = QStringLiteral("KORVA/");
    const QString folder = gProgram.appPath + gProgram.editionFolder;
    ASSERT_TRUE(QDir().mkpath(folder));
    std::vector<HelpRequest> asked;
    // The viewer holds a reference to the local list, so it has to be replaced before this test
    // returns.
    setHelpViewer([&asked](const HelpRequest& request) { asked.push_back(request); });

    suShowHelp(QStringLiteral("charts.htm#p1")); // no help folder: the edition folder alone
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("help")));
    suShowHelp({});
    suShowHelp(QStringLiteral("charts.htm#p1"));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].file, folder);
    // The anchor stays part of the topic; splitting it off is left to the viewer.
    EXPECT_EQ(asked[0].topic, QStringLiteral("charts.htm#p1"));
    EXPECT_EQ(asked[1].file, folder + QStringLiteral("help/"));
    EXPECT_TRUE(asked[1].topic.isEmpty());
    EXPECT_EQ(asked[2].topic, QStringLiteral("charts.htm#p1"));

    // Without the help right the user is told so and nothing opens.
    gProgram.rightEnabled[5] = 0;
    QString told;
    // Queued before suShowHelp, which does not return until the message is closed.
    ui::testing::answerNextModal([&told](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        told = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        ui::testing::screenshot(w, QStringLiteral(KORVA_SCREENSHOT_DIR "/no_help_right.png"));
        box->button(QMessageBox::Ok)->click();
    });
    suShowHelp(QStringLiteral("users.htm"));
    EXPECT_EQ(told, txGetText(755, 0));
    // Still three requests: the viewer was not reached without the right.
    EXPECT_EQ(asked.size(), 3u);

    // Drops the viewer that refers to the local list.
    setHelpViewer({});
    gProgram.appPath = savedApp;
    gProgram.editionFolder = savedEdition;
}

TEST_F(DialogServices, TheHelpWindowOpensTheTopicAtItsAnchorOrTheContents)
{
    QTemporaryDir dir;
    const QString help = dir.path() + QStringLiteral("/help/");
    ASSERT_TRUE(QDir().mkpath(help));
    const auto write = [&help](const char* name, const char* html) {
        QFile file(help + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    };
    // Two small pages: the contents, and a page with the anchor p1 that the requests below jump
    // to.
    write("index.htm", "<h1>Contents</h1><a href=\"charts.htm#p1\">Charts</a>");
    write("charts.htm", "<h1>Charts</h1><p>Intro</p><a name=\"p1\"></a><h2>Series</h2>");

    HelpWindow::showRequest(HelpRequest{help, QStringLiteral("charts.htm#p1")});
    // The window made by the first request is the one used through the whole test; later requests
    // load new pages into it.
    HelpWindow* window = HelpWindow::existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->shownPage().fileName(), QStringLiteral("charts.htm"));
    EXPECT_EQ(window->shownPage().fragment(), QStringLiteral("p1"));

    // An empty topic stands for the contents page. It is the second page opened, so there is now
    // one to go back to.
    window->open(HelpRequest{help, QString()});
    EXPECT_EQ(window->shownPage().fileName(), QStringLiteral("index.htm"));
    EXPECT_TRUE(window->BackButt->isEnabled());
    window->open(HelpRequest{help, QStringLiteral("no_such_page.htm")});
    EXPECT_EQ(window->shownPage().fileName(), QStringLiteral("index.htm")) << "a missing page shows the contents";

    // The program's own help pages.
    window->open(HelpRequest{QStringLiteral(KORVA_SOURCE_DIR "/program/KORVA/help/"), QString()});
    EXPECT_FALSE(window->HelpView->toPlainText().isEmpty());
    // Lets pending layout and painting run, so the picture shows the finished page.
    ui::testing::runEvents();
    ui::testing::screenshot(window, QStringLiteral(KORVA_SCREENSHOT_DIR "/help-window.png"));
    window->open(HelpRequest{QStringLiteral(KORVA_SOURCE_DIR "/program/KORVA/help/"), QStringLiteral("scripts.htm")});
    ui::testing::runEvents();
    ui::testing::screenshot(window, QStringLiteral(KORVA_SCREENSHOT_DIR "/help-window-scripts.png"));

    // Asked from a modal dialog, the help belongs to it: neither blocks the other, so the dialog
    // can still be closed; from the main window again, it stands beside that.
    ui::testing::answerNextModal([&](QWidget* dialog) {
        HelpWindow::showRequest(HelpRequest{help, QStringLiteral("charts.htm")});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), dialog) << "the dialog is not blocked by its help";
        // Qt lets a modal window's own transient children take input while other windows are
        // blocked. The help window must therefore hang below the dialog in the chain of transient
        // parents.
        EXPECT_TRUE(dialog->windowHandle()->isAncestorOf(window->windowHandle(), QWindow::IncludeTransients))
            << "the help is the dialog's own, which the dialog does not block";
        static_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
    });
    // Blocks until the queued answer above has pressed OK; all the checks in that lambda run
    // inside this call.
    QMessageBox::information(nullptr, QStringLiteral("Dialog"), QStringLiteral("Asks for help"));
    HelpWindow::showRequest(HelpRequest{help, QString()});
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_TRUE(window->isVisible());

    // No help pages at all: the window says where it looked.
    window->open(HelpRequest{dir.path() + QStringLiteral("/none/"), QString()});
    // The folder asked for ends in "none", so finding that word shows that the path is part of the
    // message.
    EXPECT_TRUE(window->HelpView->toPlainText().contains(QStringLiteral("none")));
    window->close();
}

TEST_F(DialogServices, NewPasswordWithoutAPresentOne)
{
    QString prompts;
    answerPassword(QStringLiteral("Secret"), &prompts, "new_password.png");
    // The repetition differs from the first entry in case alone and is still accepted, because
    // passwords are compared in lower case.
    answerPassword(QStringLiteral("sECRET"), &prompts, "repeat_password.png");
    const QString verifier = suAskNewPassword({}, false);
    EXPECT_TRUE(prompts.contains(txGetText(690, 0)));
    EXPECT_TRUE(prompts.contains(txGetText(700, 0)));
    // Text 710 is the question for the old password, which must not come up when there is none.
    EXPECT_FALSE(prompts.contains(txGetText(710, 0)));
    // The answer keeps no password in the clear, and stands for the lower-case password.
    EXPECT_FALSE(verifier.contains(QStringLiteral("ecret"), Qt::CaseInsensitive));
    EXPECT_TRUE(verifyPassword(verifier, QStringLiteral("secret")));
    // The log is searched as well, since a password written there would be readable just like one
    // in the answer.
    for (const LogRow& row : logWindowRows())
        EXPECT_FALSE(row.text.contains(QStringLiteral("ecret"), Qt::CaseInsensitive)) << row.text.toStdString();

    // An empty new password removes it, with no repetition asked.
    answerPassword(QString(QLatin1String("")));
    // One queued answer is enough: the empty entry is non-null, so it is confirmed with OK, and
    // the result is an empty verifier.
    EXPECT_EQ(suAskNewPassword({}, false), QString());
}

TEST_F(DialogServices, NewPasswordChecksTheOldOneAndTheRepetition)
{
    // The dialog is handed a verifier, not the password itself, so it can check the old password
    // but not show it.
    const QString current = userPasswordVerifier(QStringLiteral("old"));
    struct Case {
        const char* name;
        // Answers in the order asked: old password, new one, repetition. A list ends where the
        // dialog is expected to stop, as with "wrong old", which never gets to the second
        // question.
        std::vector<QString> typed; // null: Cancel
        int16_t message;            // 0: none
        bool changed;
    } cases[] = {
        {"old in other case", {QStringLiteral("OLD"), QStringLiteral("new"), QStringLiteral("NEW")}, 0, true},
        {"wrong old", {QStringLiteral("olt")}, 730, false},
        {"old cancelled", {QString()}, 0, false},
        {"new cancelled", {QStringLiteral("old"), QString()}, 0, false},
        {"repetition cancelled", {QStringLiteral("old"), QStringLiteral("new"), QString()}, 0, false},
        {"repetition differs", {QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("nex")}, 720, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All prompts are queued before the call. The message comes after the last prompt, so its
        // answer is queued behind them.
        for (const QString& text : c.typed)
            answerPassword(text);
        QString told;
        if (c.message)
            korva::testing::answerMessage(&told);
        const QString answer = suAskNewPassword(current, false);
        if (c.message) {
            EXPECT_EQ(told, txGetText(c.message, 0));
        }
        if (c.changed) {
            // The new verifier is tested by checking the password against it, not by comparing its
            // text.
            EXPECT_TRUE(verifyPassword(answer, QStringLiteral("new")));
        } else {
            // When anything stops the change, the old verifier comes back unaltered, so a caller
            // can store the answer in either case.
            EXPECT_EQ(answer, current);
        }
    }

    // With the skip flag the old password is not asked.
    answerPassword(QStringLiteral("next"));
    answerPassword(QStringLiteral("next"));
    // Two answers suffice here, the new password and its repetition, although a present verifier
    // is passed.
    EXPECT_TRUE(verifyPassword(suAskNewPassword(current, true), QStringLiteral("next")));
}
