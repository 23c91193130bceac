// The action commands that reach beyond the running script: what each takes raw or expanded,
// what it answers, and what it refuses.
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/FileSetDescription.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "formula/MathCatalogue.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/Notifications.h"
#include "net/webftp/LocalFtpServer.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/NetMode.h"
#include "store/RecordData.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Prepares the globals, texts, action commands and math functions that running an action needs.
// The record and the variables belong to the fixture, and googletest builds a new fixture for each
// test, so a variable set in one test is not seen by the next.
struct MessagingCommandsTest : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        pvLoadActionCommands();
        ASSERT_TRUE(mathLoadFunctionTable());
    }
    void TearDown() override
    {
        // The sharing test leaves a mode other than 0 behind, and the mode is global, so it is put
        // back here for whatever test runs next.
        gNetMode = 0;
        const QStringList problems = ui::testing::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
    }

    // Runs the action as a script would (failures reported, "" answered).
    QString run(const QString& code, const QStringList& params)
    {
        ActionLine action;
        action.Code = code;
        // Parameters beyond the number of slots are dropped, and slots without a parameter stay as
        // a new ActionLine has them.
        for (int i = 0; i < params.size() && i < actionParamSlots; ++i)
            action.P[size_t(i)] = params[i];
        // The action is first built into a line and then run from that line, so the parameters are
        // tested through this step too.
        return pvRunActionLine(pvBuildActionLine(action), record, nullptr, vars, false, false);
    }

    // The texts of the errors logged since the last call.
    static QStringList takeErrors()
    {
        QStringList errors;
        for (const LogRow& row : logWindowRows())
            if (row.kind == QLatin1String("error"))
                errors << row.text;
        // The whole log is emptied, not just its errors, so a test that wants to see rows of
        // another kind must read them before it calls this.
        resetLog();
        return errors;
    }

    RecordData record;
    VarStore vars;
};

} // namespace

TEST_F(MessagingCommandsTest, RegExpAnswersTheFirstGroupOrTheWholeMatchOfAnExpandedText)
{
    pvSetVar(vars, QStringLiteral("order"), QStringLiteral("Order 1234 of 5678"));
    // This value exists for the last case below. Expanded, the pattern "[$a]" would become "zzz"
    // and find nothing in "cost $5"; taken raw, it is a character class of "$" and "a", and its
    // first match is "$".
    pvSetVar(vars, QStringLiteral("a"), QStringLiteral("zzz"));
    // The answer is a single text: with two groups in the pattern just the first, 1234, comes back
    // and 5678 is left out. "No match" answers an empty text, not an error. In the two-line case
    // "^" and "$" must match at the inner line break for "here" to be found.
    const struct {
        const char* name;
        const char* text;
        const char* pattern;
        const char* result;
    } cases[] = {
        { "the first group of the first match", "[$order]", "(\\d+) of (\\d+)", "1234" },
        { "the whole match without a group", "[$order]", "\\d+", "1234" },
        { "case is ignored", "[$order]", "ORDER", "Order" },
        { "each line is a line", "first\r\nSTART here", "^start (\\w+)$", "here" },
        { "no match", "[$order]", "x(y)", "" },
        { "the pattern is taken raw, not expanded", "cost $5", "[$a]", "$" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(QStringLiteral("regexp"), { QString::fromUtf8(c.text), QString::fromUtf8(c.pattern) }),
            QString::fromUtf8(c.result));
    }
}

TEST_F(MessagingCommandsTest, NotifyRaisesAScriptNotificationWithItsLinkAndLogsIt)
{
    pvSetVar(vars, QStringLiteral("n"), QStringLiteral("4"));
    // The text and the link's parameters are both expanded, so [$n] becomes 4 in each of them.
    EXPECT_EQ(run(QStringLiteral("notify"), { "Stock low: [$n]", "Order more", "item=[$n]" }), QStringLiteral("0"));
    // Asserted and not merely expected, because back() on an empty list is undefined.
    ASSERT_FALSE(gMainWindowState.notifications.isEmpty());
    const Notification& note = gMainWindowState.notifications.back();
    EXPECT_EQ(note.Text, QStringLiteral("Stock low: 4"));
    EXPECT_EQ(note.Kind, QStringLiteral("script"));
    EXPECT_EQ(note.LinkCaption, QStringLiteral("Order more"));
    EXPECT_EQ(note.Pars, QStringLiteral("item=4"));
    ASSERT_FALSE(logWindowRows().isEmpty());
    EXPECT_EQ(logWindowRows().back().kind, QStringLiteral("notify"));
}

TEST_F(MessagingCommandsTest, VBScriptRunsOnTheScriptsVariables)
{
    pvSetVar(vars, QStringLiteral("total"), QStringLiteral("0"));
    // The code itself sits in a variable: "[$code]" is expanded to "total = 2 * 21" before it
    // runs, and the assignment then has to reach the script's own variable, which changes from 0
    // to 42.
    pvSetVar(vars, QStringLiteral("code"), QStringLiteral("total = 2 * 21"));
    EXPECT_EQ(run(QStringLiteral("vbscript"), { "[$code]" }), QString());
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("total")), QStringLiteral("42"));
    EXPECT_EQ(takeErrors(), QStringList());
}

TEST_F(MessagingCommandsTest, FtpWithoutAColonBetweenLoginAndPasswordIsAScriptError)
{
    for (const char* code : { "ftp_up", "ftp_del" }) {
        SCOPED_TRACE(code);
        EXPECT_EQ(run(QString::fromLatin1(code), { "ftp://127.0.0.1/out", "anna", "x.txt" }), QStringLiteral("0"));
        // Taking the errors empties the log, so the second command is again checked for exactly
        // one error of its own.
        const QStringList errors = takeErrors();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("FTP error. Login or User Name not specified"))) << errors[0];
    }
}

TEST_F(MessagingCommandsTest, FtpUploadsTheFileSetAndDeletesByMaskWithTheAccountSplitBeforeExpanding)
{
    korva::testing::LocalFtpServer server;
    ASSERT_TRUE(server.started());
    QTemporaryDir local;
    // c.log does not fit the mask *.txt used below and must stay behind, which is why two files
    // are uploaded out of three.
    for (const char* name : { "a.txt", "b.txt", "c.log" }) {
        QFile file(local.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    const QString sep = fileSetFieldSeparator();
    const QString fileSet = u'-' + sep + QStringLiteral("file") + sep + local.path() + QStringLiteral("/*") + sep + QStringLiteral("*.txt");
    pvSetVar(vars, QStringLiteral("place"), server.location(QString()));
    pvSetVar(vars, QStringLiteral("pw"), QStringLiteral("S3cr3t-pw"));
    pvSetVar(vars, QStringLiteral("account"), QStringLiteral("user:S3cr3t-pw"));
    // The folder is read anew at each call and sorted by name, so the lists can be compared
    // directly.
    const auto serverFiles = [&server] { return QDir(server.root()).entryList(QDir::Files, QDir::Name); };

    // The blanks around the location are dropped. The account is split at its colon into "user"
    // and "[$pw]", and the second half is expanded afterwards. The answer is the number of files
    // uploaded.
    EXPECT_EQ(run(QStringLiteral("ftp_up"), { " [$place] ", "user:[$pw]", fileSet }), QStringLiteral("2"));
    EXPECT_EQ(serverFiles(), QStringList({ "a.txt", "b.txt" }));
    EXPECT_EQ(takeErrors(), QStringList());

    // The account is split where the stored text has its colon: a variable holding both halves
    // gives none.
    EXPECT_EQ(run(QStringLiteral("ftp_up"), { "[$place]", "[$account]", fileSet }), QStringLiteral("0"));
    ASSERT_EQ(takeErrors().size(), 1);
    // The account has its colon, so this attempt gets past the split and fails on the password;
    // the answer is again 0.
    EXPECT_EQ(run(QStringLiteral("ftp_up"), { "[$place]", "user:wrong", fileSet }), QStringLiteral("0"));

    // Deleting answers 0 even when it works, so the proof is the server's folder: a.txt is gone
    // and b.txt is left. The blanks around the mask do not count.
    EXPECT_EQ(run(QStringLiteral("ftp_del"), { "[$place]", "user:[$pw]", " a.* " }), QStringLiteral("0"));
    EXPECT_EQ(serverFiles(), QStringList({ "b.txt" }));
}

TEST_F(MessagingCommandsTest, SharingCommandsDoNothingOutsideTheirMode)
{
    // A message to the other users needs a shared database; leaving network mode alone is a no-op.
    EXPECT_EQ(run(QStringLiteral("netmsg"), { "Lunch", "", "" }), QStringLiteral("0"));
    EXPECT_EQ(run(QStringLiteral("deshare"), {}), QStringLiteral("0"));
    EXPECT_EQ(gNetMode, 0);
    // Serving again, or serving while connected to a server, starts nothing.
    for (const int16_t mode : { int16_t(1), int16_t(2) }) {
        SCOPED_TRACE(mode);
        gNetMode = mode;
        EXPECT_EQ(run(QStringLiteral("share"), { "21500" }), QStringLiteral("0"));
        // Had serving begun, or the connection been given up, the mode would have changed.
        EXPECT_EQ(gNetMode, mode);
    }
    // A command that does not apply in the current mode is quiet; it does not count as a script
    // error.
    EXPECT_EQ(takeErrors(), QStringList());
}
