/*
 * Runs the commands that reach outside the program: calls into shared libraries, messages sent to
 * a window endpoint, and regular expressions. A library call passes the allow list in the program
 * settings, then loading, then the function lookup, and a failure at each stage shows its own
 * message box. Loaded libraries are counted and stay loaded until the message hook is removed.
 * Sent messages come back to this same program and run a script that writes what it received to a
 * file, which the test then reads.
 */
#include "FileFamilyFixture.h"

#include "actions/IpcHook.h"
#include "actions/commands/OutsideLibraries.h"
#include "actions/commands/WindowMessages.h"
#include "base/Program.h"
#include "platform/ui/testing/Driver.h"

#include <QMessageBox>

using namespace korva;
using namespace korva::testing;

namespace {

const QString testLibrary = QStringLiteral(KORVA_TEST_LIBRARY);

class OutsideCommandsTest : public FileFamilyTest {
protected:
    // Runs the action and answers the message boxes it shows; their texts in `messages`.
    QString runAnswering(const QString& code, const QStringList& p, int boxes)
    {
        // One handler per expected box is queued before the action starts, because the action does
        // not return while a box is open.
        for (int i = 0; i < boxes; ++i) {
            ui::testing::answerNextModal([this](QWidget* w) {
                messages << static_cast<QMessageBox*>(w)->text();
                ui::testing::clickButton(w, QStringLiteral("OK"));
            });
        }
        return run(code, p);
    }

    // Replaces the whole list. The base SetUp clears the program settings, so a test that does not
    // call this starts with an empty list.
    static void allow(const QString& list) { ParSet(gProgram.settingsPar, libraryAllowListKey, list); }

    QStringList messages;
};

TEST_F(OutsideCommandsTest, OnlyLibrariesOnTheUsersListAreCalled)
{
    // The list is empty at first: no database can call a library by itself.
    EXPECT_EQ(runAnswering(QStringLiteral("dll"), {testLibrary, "korva_echo", "a", "b"}, 1), QString());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("The library \"%1\" is not on the list of libraries that scripts may call. "
                                          "To allow it, add its path to \"dll_allow_list\" in the program settings.")
                               .arg(testLibrary));
    EXPECT_EQ(loadedLibraryCount(), 0);

    // Entries may be separated by semicolons, line breaks or both, and the wanted library need not
    // come first.
    allow(QStringLiteral("/usr/lib/other.so;\n") + testLibrary + QStringLiteral("\n"));
    pvSetVar(vars, QStringLiteral("first"), QStringLiteral("één"));
    // The echo function joins its two arguments with "|", so an empty second one leaves the bar at
    // the end. The accented value shows that text outside ASCII survives the way in and back.
    EXPECT_EQ(run(QStringLiteral("dll"), {testLibrary, "korva_echo", "[$first]", ""}), QStringLiteral("één|"));
    EXPECT_EQ(run(QStringLiteral("dll"), {testLibrary, "korva_silent", "a", "b"}), QString());
    EXPECT_EQ(loadedLibraryCount(), 1); // loaded once, for every function of it
    EXPECT_EQ(actInvokeLibraryFunction(testLibrary, QStringLiteral("korva_add"), {40, 2}), 42);

    // The same file by another path is allowed; a name in other letter case is another file.
    const QString dotted = QFileInfo(testLibrary).absolutePath() + QStringLiteral("/./") + QFileInfo(testLibrary).fileName();
    EXPECT_EQ(run(QStringLiteral("dll"), {dotted, "korva_echo", "x", "y"}), QStringLiteral("x|y"));
    // The count rises to 2 because the dotted spelling of the path is loaded as an entry of its
    // own.
    EXPECT_EQ(loadedLibraryCount(), 2);
    messages.clear();
    EXPECT_EQ(runAnswering(QStringLiteral("dll"), {testLibrary.toUpper(), "korva_echo", "x", "y"}, 1), QString());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The library \""))) << messages[0].toStdString();
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(OutsideCommandsTest, AnswersOfEveryLengthAndFailures)
{
    // The missing file is on the list too, so its failure below comes from loading and not from
    // the list check.
    allow(testLibrary + QStringLiteral(";") + tempPath(QStringLiteral("missing.so")));
    EXPECT_EQ(run(QStringLiteral("dll"), {testLibrary, "korva_fill", "999999"}), QString(999999, QLatin1Char('x')));
    EXPECT_EQ(run(QStringLiteral("dll"), {testLibrary, "korva_fill", "full"}), QString());
    EXPECT_EQ(runAnswering(QStringLiteral("dll"), {testLibrary, "no_such_function", "a", "b"}, 1), QString());
    EXPECT_EQ(runAnswering(QStringLiteral("dll"), {tempPath("missing.so"), "korva_echo", "a", "b"}, 1), QString());
    EXPECT_EQ(messages,
        (QStringList{QStringLiteral("Function not found in ") + testLibrary, QStringLiteral("Library DLL not Found.")}));
    messages.clear();
    ui::testing::answerNextModal([this](QWidget* w) {
        messages << static_cast<QMessageBox*>(w)->text();
        ui::testing::clickButton(w, QStringLiteral("OK"));
    });
    // Seven arguments are one above the limit of six. The call answers 0 and tells why in a box,
    // without a script around it.
    EXPECT_EQ(actInvokeLibraryFunction(testLibrary, QStringLiteral("korva_add"), std::vector<intptr_t>(7, 1)), 0);
    EXPECT_EQ(messages, QStringList{"error a function takes at most 6 arguments, not 7"});
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(OutsideCommandsTest, LibrariesAreFreedWhenTheMessageHookIsTakenDown)
{
    allow(testLibrary);
    EXPECT_EQ(run(QStringLiteral("dll"), {testLibrary, "korva_echo", "a", "b"}), QStringLiteral("a|b"));
    EXPECT_EQ(loadedLibraryCount(), 1);
    // This test installed no hook, so the call must free the libraries even then. The next dll
    // action loads the library again when it needs it.
    winRemoveIPCHook(); // closing or opening a database
    EXPECT_EQ(loadedLibraryCount(), 0);
    EXPECT_EQ(run(QStringLiteral("dll"), {testLibrary, "korva_echo", "c", "d"}), QStringLiteral("c|d"));
    EXPECT_EQ(loadedLibraryCount(), 1);
}

// Messages to this program's own window run its message script with the message's values.
TEST_F(OutsideCommandsTest, WindowMessagesReachTheMessageScript)
{
    // The message script writes a file, which needs this permission.
    allowFileChanges();
    ASSERT_TRUE(winInstallIPCHook());
    ActionLine writer;
    writer.Code = QStringLiteral("writefile");
    writer.P[0] = path(QStringLiteral("message.txt"));
    writer.P[1] = QStringLiteral("[$wparam] [$lparam] [$dwdata] [$lpdata]");
    ParSet(gDbHead.Params, QStringLiteral("ipcmsg_script"), pvBuildActionLine(writer));

    // A "copy" message carries a number and a text. 7.4 arrives as 7 in dwdata, and wparam and
    // lparam are 0. The file is read straight after, so the script must have finished by the time
    // sendmsg returns.
    EXPECT_EQ(run(QStringLiteral("sendmsg"), {ipcEndpoint(), "copy", "7.4", "hello there"}), QStringLiteral("0"));
    EXPECT_EQ(read(QStringLiteral("message.txt")), QByteArray("0 0 7 hello there\r\n"));
    // Other messages carry two numbers, and 2.5 arrives as 2. dwdata and lpdata are empty here,
    // and the blanks they leave at the end of the line are not in the file.
    EXPECT_EQ(run(QStringLiteral("sendmsg"), {ipcEndpoint(), "", "12", "2.5"}), QStringLiteral("0"));
    EXPECT_EQ(read(QStringLiteral("message.txt")), QByteArray("12 2\r\n"));
    // Numbers out of the 32-bit range, or no numbers at all, are sent as 0.
    EXPECT_EQ(run(QStringLiteral("sendmsg"), {ipcEndpoint(), "user", "99999999999", "many"}), QStringLiteral("0"));
    EXPECT_EQ(read(QStringLiteral("message.txt")), QByteArray("0 0\r\n"));
    winSendCopyData(ipcEndpoint(), 3, QString());
    EXPECT_EQ(read(QStringLiteral("message.txt")), QByteArray("0 0 3\r\n"));
    winRemoveIPCHook();
}

// A broken pattern is a script error, not a pattern that matches nothing; in a cycle as well.
TEST_F(OutsideCommandsTest, RegexpAnswersTheFirstMatchAndReportsABrokenPattern)
{
    // With a group in the pattern the answer is the group's text, "42", and not the whole match
    // "42 mm".
    EXPECT_EQ(run(QStringLiteral("regexp"), {"Size: 42 mm", "(\\d+) mm"}), QStringLiteral("42"));
    EXPECT_EQ(run(QStringLiteral("regexp"), {"Size: 42 mm", "cm"}), QString());
    // Finding no match gives an empty answer but no error, which sets it apart from the broken
    // pattern below.
    EXPECT_TRUE(logRows(QStringLiteral("error")).isEmpty());
    EXPECT_EQ(run(QStringLiteral("regexp"), {"Size: 42 mm", "(\\d+"}), QString());
    QStringList errors = logRows(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("The regular expression is not valid"))) << errors[0].toStdString();

    runScript({cycle(QStringLiteral("for_regexp"), QStringLiteral("m"), QStringLiteral("abc"), QStringLiteral("[a-")),
                  lineOf(ScriptLineKind::Comment), lineOf(ScriptLineKind::CycleEnd)},
        vars);
    errors = logRows(QStringLiteral("error"));
    // Reading the log does not empty it, so the first error is still there and the cycle's error
    // is the second.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[1].contains(QStringLiteral("The regular expression is not valid"))) << errors[1].toStdString();
}

} // namespace
