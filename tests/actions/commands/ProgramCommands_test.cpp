/*
 * Runs the script commands show, sound, execute, topmost and help through the fixture's run, and
 * checks the text they answer together with what they did: boxes shown, log rows, programs
 * started, window flags. Many of them answer "0" even when nothing was carried out, so the side
 * effect is often the real proof. Answers to message boxes are queued before the command runs,
 * because the command waits for the box. The ask-user link, the main window link and the help
 * viewer are global, so a test that points one at its own locals removes it before it ends.
 */
#include "FileFamilyFixture.h"

#include "actions/ActionsState.h"
#include "actions/commands/MediaCommands.h"
#include "actions/commands/SoundCommand.h"
#include "base/AskUserLink.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "dialogs/Help.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "support/DesktopCatcher.h"
#include "support/FakeLauncher.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QWidget>

using namespace korva;
using namespace korva::testing;

namespace {

using ProgramCommandsTest = FileFamilyTest;

TEST_F(ProgramCommandsTest, ShowAnswersTheButtonOfEachKindOfBox)
{
    struct ShowCase {
        const char* kind;
        const char* button;
        const char* result;
        QMessageBox::Icon icon;
        int buttons;
    };
    // The kind is compared closely at one end and loosely at the other: "ok" gives a box without
    // an icon, but "ok " with a trailing space gives the same information box as an empty kind.
    // "arcade" behaves like "arc", so what follows those three letters does not count.
    const ShowCase cases[] = {
        {"", "OK", "ok", QMessageBox::Information, 1},
        {"ok ", "OK", "ok", QMessageBox::Information, 1},
        {"ok", "OK", "ok", QMessageBox::NoIcon, 1},
        {"okc", "Cancel", "cancel", QMessageBox::Question, 2},
        {"occ", "OK", "ok", QMessageBox::Critical, 2},
        {"ync", "No", "no", QMessageBox::Question, 3},
        {"ycc", "Yes", "yes", QMessageBox::Critical, 3},
        {"cri", "OK", "ok", QMessageBox::Critical, 1},
        {"exc", "OK", "ok", QMessageBox::Warning, 1},
        {"ari", "Retry", "retry", QMessageBox::Question, 3},
        {"arc", "Abort", "abort", QMessageBox::Critical, 3},
        {"arcade", "Ignore", "ignore", QMessageBox::Critical, 3},
    };
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("you"));
    for (const ShowCase& c : cases) {
        // Declared anew for each case so that values from the previous box cannot satisfy the
        // checks. For "ok" the expected icon equals the starting value; there the text and the
        // button count of 1 prove that a box was shown.
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        // The box is read before the button is clicked, since the click ends it and show returns.
        // The cast is unchecked and relies on show opening a QMessageBox.
        ui::testing::answerNextModal([&](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->buttons().size();
            ui::testing::clickButton(box, QString::fromLatin1(c.button));
        });
        EXPECT_EQ(run(QStringLiteral("show"), {"Hello [$who]", "Title [$who]", QString::fromLatin1(c.kind)}),
            QString::fromLatin1(c.result))
            << c.kind;
        EXPECT_EQ(text, QStringLiteral("Hello you"));
        EXPECT_EQ(title, QStringLiteral("Title [$who]")); // the title is shown as stored
        EXPECT_EQ(icon, c.icon) << c.kind;
        EXPECT_EQ(buttons, c.buttons) << c.kind;
    }
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

class SoundTest : public ProgramCommandsTest {
protected:
    void SetUp() override
    {
        ProgramCommandsTest::SetUp();
        // The file only has to exist. Its content is no sound data, so a test that really plays
        // something needs another file.
        write(QStringLiteral("ding.wav"), "not really a sound");
    }
};

TEST_F(SoundTest, WithoutAnAudioOutputASoundIsLoggedAndTheScriptGoesOn)
{
    // The probe is fixed so that the outcome does not depend on the audio hardware of the machine
    // running the test.
    setAudioOutputProbe([] { return false; });
    EXPECT_EQ(run(QStringLiteral("sound"), {path("ding.wav"), "", ""}), QStringLiteral("0"));
    EXPECT_FALSE(gActionsState.soundPlaying);
    EXPECT_TRUE(logRows(QStringLiteral("error")).isEmpty());
    const QStringList sounds = logRows(QStringLiteral("sound"));
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_EQ(sounds[0], QStringLiteral("No sound device: \"%1\" was not played.").arg(path("ding.wav")));
    // Stopping when nothing plays sends nothing.
    EXPECT_EQ(run(QStringLiteral("sound"), {"", "stop"}), QStringLiteral("0"));
    EXPECT_EQ(logRows(QStringLiteral("sound")).size(), 1);
}

TEST_F(SoundTest, MissingFilesAndUnknownCommandsAreReported)
{
    // With an audio output reported, the command gets as far as looking for the file instead of
    // ending at the absent device.
    setAudioOutputProbe([] { return true; });
    run(QStringLiteral("sound"), {path("missing.wav")});
    EXPECT_FALSE(gActionsState.soundPlaying);
    const QStringList errors = logRows(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QString("'" + path("missing.wav") + "' - file not found."))) << errors[0].toStdString();

    // "set" hands its command on unchecked; one that is not understood is only logged.
    EXPECT_EQ(run(QStringLiteral("sound"), {"", "set", "set zuq751 time format frames"}), QStringLiteral("0"));
    EXPECT_EQ(logRows(QStringLiteral("error")).size(), 1);
    EXPECT_EQ(logRows(QStringLiteral("sound")),
        QStringList{"The sound command \"set zuq751 time format frames\" is not understood here; it was not carried out."});
    // Commands for an alias that is not open fail quietly.
    EXPECT_TRUE(mciExecute(QStringLiteral("close zuq751")));
    EXPECT_FALSE(mciExecute(QStringLiteral("play zuq751 wait")));
    EXPECT_EQ(logRows(QStringLiteral("sound")).size(), 1);
}

TEST_F(ProgramCommandsTest, ProgramsRunWithTheUsersPermissionAndWithoutAShell)
{
    // The program writes its arguments, one a line, next to itself.
    const QString program = path(QStringLiteral("args.sh"));
    // Each argument lands on its own line, so the output shows exactly how the command line was
    // split.
    write(QStringLiteral("args.sh"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.out\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString out = program + QStringLiteral(".out");
    pvSetVar(vars, QStringLiteral("arg"), QStringLiteral("two words"));
    int asked = 0;
    // Queues one answer and counts the question when it really appears. A run that asks nothing
    // leaves asked unchanged, which the checks below rely on.
    const auto answer = [&asked](const char* button) {
        ui::testing::answerNextModal([&asked, button](QWidget* w) {
            ++asked;
            EXPECT_TRUE(static_cast<QMessageBox*>(w)->text().contains(QStringLiteral("run the program")));
            ui::testing::clickButton(w, QString::fromLatin1(button));
        });
    };
    answer("No");
    EXPECT_EQ(run(QStringLiteral("execute"), {program, "\"[$arg]\" ;rm -rf x $HOME"}), QStringLiteral("0"));
    answer("Yes");
    // The variable is filled in first, then the quotes keep "two words" together as one argument.
    // The rest is split at spaces, giving five arguments in all; ";rm" and "$HOME" arrive
    // literally because no shell reads the line.
    EXPECT_EQ(run(QStringLiteral("execute"), {program, "\"[$arg]\" ;rm -rf x $HOME"}), QStringLiteral("0"));
    // The program runs on its own after the command has answered, so its output is waited for.
    // Size is tested rather than existence, because the redirection creates the file before
    // anything is written to it.
    ASSERT_TRUE(ui::testing::waitFor([&] { return QFileInfo(out).size() > 0; }));
    EXPECT_EQ(read(QStringLiteral("args.sh.out")), QByteArray("two words\n;rm\n-rf\nx\n$HOME\n"));
    EXPECT_EQ(asked, 2);

    // Asked once per database: the next run is not asked, another database asks again.
    QFile::remove(out);
    EXPECT_EQ(run(QStringLiteral("execute"), {program, "again"}), QStringLiteral("0"));
    ASSERT_TRUE(ui::testing::waitFor([&] { return QFileInfo(out).size() > 0; }));
    EXPECT_EQ(asked, 2);
    // The permission is bound to the path of the database, so changing the path is enough to be
    // asked again.
    gDatabase.head.FilePath = path(QStringLiteral("other.korva"));
    answer("Cancel");
    run(QStringLiteral("execute"), {program});
    EXPECT_EQ(asked, 3);
}

TEST_F(ProgramCommandsTest, DocumentsOpenInTheDesktopsProgramWithoutAsking)
{
    write(QStringLiteral("letter.txt"), "Dear");
    // Takes the address that would go to the desktop. Only the file is handed over; the second
    // argument of execute plays no part for a document.
    DesktopCatcher desktop;
    EXPECT_EQ(run(QStringLiteral("execute"), {path("letter.txt"), "ignored"}), QStringLiteral("0"));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(path("letter.txt"))});
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// Issue 80: a document no program of the desktop opens, and a program that cannot start, were
// passed over in silence. The action still answers "0", and the user is told.
TEST_F(ProgramCommandsTest, WhatNoProgramOpensIsToldToTheUser)
{
    // Keeps the messages shown, and lets the program run when asked.
    struct Messages : AskUserLink {
        QStringList shown;
        int32_t showMessage(const QString& prompt, int32_t buttons, const QString&) override
        {
            shown << prompt;
            // The low three bits of buttons tell which buttons the box has, so the other flags are
            // masked off before comparing. The permission question gets Yes, a plain notice gets
            // OK.
            return (buttons & 7) == MsgBoxYesNoCancel ? AnswerYes : AnswerOk;
        }
    } messages;
    setAskUserLink(&messages);
    // The link points at a local object. The guard is declared after messages and so runs before
    // that object is destroyed, even if the test returns early.
    const auto restore = qScopeGuard([] { setAskUserLink(nullptr); });
    const auto told = [&messages](const QString& target) {
        return messages.shown.contains(glFillPlaceholder(txGetText(524, 0), target));
    };
    write(QStringLiteral("letter.txt"), "Dear");
    const korva::testing::FakeLauncher launcher(3);
    EXPECT_EQ(run(QStringLiteral("execute"), {path("letter.txt")}), QStringLiteral("0"));
    // The launcher's failure becomes known only after the command has returned, so the message is
    // waited for. The program below fails to start while execute is still running, and its message
    // is there at once.
    EXPECT_TRUE(ui::testing::waitFor([&] { return told(path("letter.txt")); }));

    const QString program = path(QStringLiteral("broken.sh"));
    // The file exists and may be executed, but its interpreter does not exist, so the failure
    // comes from starting it and not from finding it.
    write(QStringLiteral("broken.sh"), "#!/no/such/interpreter\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(run(QStringLiteral("execute"), {program}), QStringLiteral("0"));
    EXPECT_TRUE(told(program));
}

class TestMainWindow : public MainWindowLink {
public:
    // The cast lets the command change the flags through a const method. This is sound as long as
    // the TestMainWindow object itself is not const.
    QWidget* window() const override { return const_cast<QWidget*>(&m_window); }
    bool onTop() const { return m_window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

private:
    QWidget m_window;
};

TEST_F(ProgramCommandsTest, TopmostTogglesSetsAndClears)
{
    TestMainWindow main;
    setMainWindowLink(&main);
    // The steps work on one window in this order, so each expected state builds on the one before.
    // "ac2" twice stays on and "ac3" twice stays off, while "ac1" turns an on window off and the
    // empty mode turns an off window on.
    const std::pair<const char*, bool> steps[] = {
        {"ac2", true}, {"ac2", true}, {"ac1", false}, {"", true}, {"ac3", false}, {"ac3", false}, {"zzz", false}};
    for (const auto& [mode, onTop] : steps) {
        EXPECT_EQ(run(QStringLiteral("topmost"), {QString::fromLatin1(mode)}), QStringLiteral("0"));
        EXPECT_EQ(main.onTop(), onTop) << mode;
    }
    // Must be reached before main is destroyed. The loop uses EXPECT only; an ASSERT there would
    // return early and leave the link pointing at a dead object.
    setMainWindowLink(nullptr);
}

TEST_F(ProgramCommandsTest, HelpOpensAtTheContents)
{
    QStringList topics;
    setHelpViewer([&topics](const HelpRequest& request) { topics << request.topic; });
    EXPECT_EQ(run(QStringLiteral("help")), QStringLiteral("0"));
    // Removed before the ASSERT, because the viewer holds a reference to topics and an early
    // return would leave it installed.
    setHelpViewer({});
    ASSERT_EQ(topics.size(), 1);
}

} // namespace
