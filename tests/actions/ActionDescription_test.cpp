// Actions described in words from the program's catalogue.
#include "ParamsFixture.h"
#include "actions/ActionCatalogue.h"
#include "actions/ActionDescription.h"
#include "actions/ActionsState.h"
#include "actions/ParValueDescription.h"
#include "actions/UserFunctionParams.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/Timers.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Descriptions draw on three shared sources that SetUp fills: the language texts, the catalogue
// and the user functions of the database. Function 41 has two named parameters and 42 has none
// stored, so tests can tell a declared count from a missing one.
class ActionDescription : public ::testing::Test {
protected:
    void SetUp() override
    {
        gProgram.appPath = findProgramFolder();
        // A fatal failure here keeps the test body from running, so a missing text file is not
        // reported as a row of wrong descriptions.
        ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
        pvLoadActionCommands();
        gDatabase.userFuncs = { { 41, QStringLiteral("Total"), {},
                                    params({ { "parn", "2" }, { "parname0", "a" }, { "parname1", "b" } }) },
            { 42, QStringLiteral("Ping"), {}, {} } };
        // The count is kept apart from the list and must be changed together with it.
        gDatabase.userFuncCount = 2;
    }
    void TearDown() override
    {
        setActionCommands({});
        resetTexts();
        gDatabase.userFuncs.clear();
        gDatabase.userFuncCount = 0;
    }
};

// Builds the stored form of an action, with the values placed in order from index 0. A caller must
// not pass more values than an action holds.
QString line(const char* code, std::initializer_list<QString> params)
{
    ActionLine action;
    action.Code = QString::fromLatin1(code);
    size_t i = 0;
    for (const QString& p : params)
        action.P[i++] = p;
    return pvBuildActionLine(action);
}

// The exact lookup answers 0 for a miss, so a misspelt code quietly yields the first entry. The
// reference points into the loaded catalogue and must not be used after setActionCommands replaces
// it.
const ActionCommandDef& entry(const char* code)
{
    return gActionsState.actionCommands[size_t(pvGetActionIndex(QString::fromLatin1(code)))];
}

} // namespace

TEST_F(ActionDescription, ScriptsAreDescribedByTheirLength)
{
    const QString script = line("script", {QStringLiteral("2\x05")});
    // The length counted is that of the whole built line, not of the script value alone.
    EXPECT_EQ(pvDescribeAction(script), QStringLiteral("Script of %1 characters").arg(script.size()));
}

// The first value names the variable and is shown as [$x]; the rest depends on the command. An
// empty default reads "(empty)", and a choice such as "pop  Pop-up menu" loses its five-character
// prefix. The doubled brackets in "((no form))" arise because the empty text has brackets of its
// own. For a user function the first value is the id, 41, and the following ones are its
// arguments.
TEST_F(ActionDescription, VariableCommandsReadAsAssignments)
{
    const QString x = QStringLiteral("x");
    const struct {
        const char* name;
        QString line;
        QString text;
    } cases[] = {
        {"text without form", line("var_strn", {x, QStringLiteral("a [Name]")}), QStringLiteral("[$x] = a [Name]")},
        {"text of no existing form", line("var_str", {x, QStringLiteral("12"), QStringLiteral("hi")}),
            QStringLiteral("[$x] = hi")},
        {"input", line("var_user", {x, QStringLiteral("Your name?"), QString()}),
            QStringLiteral("[$x] = Input(\"Your name?\", \"(empty)\")")},
        {"list", line("var_list", {x, QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("pop  Pop-up menu")}),
            QStringLiteral("[$x] = Choice(\"b\", \"a\", \"Pop-up menu\")")},
        {"combination", line("var_rset_bool", {x, QStringLiteral(" and "), QStringLiteral("l1"), QStringLiteral("l2")}),
            QStringLiteral("[$x] = [$l1] AN [$l2]")},
        {"combination by prefix", line("var_rset_bool", {x, QStringLiteral("sub  SUB"), QStringLiteral("l1"), QStringLiteral("l2")}),
            QStringLiteral("[$x] = [$l1] SUB [$l2]")},
        {"input window", line("var_form", {QStringLiteral("in_"), QStringLiteral("7")}),
            QStringLiteral("[$in_...] = InputForm()")},  // no form 7: its name is ""
        {"records of a set", line("var_rset_standart", {x, QString(), QStringLiteral("9 F 3")}),
            QStringLiteral("[$x] = Records of the folder \"???\" ((no form))")}, // no folder 3 here
        {"user function", line("ufunction", {QStringLiteral("41"), QStringLiteral("[A]"), QStringLiteral("two")}),
            QStringLiteral("Total (\"[A]\", \"two\")")},
        {"unknown user function", line("ufunction", {QStringLiteral("99")}), QStringLiteral("Unknown User Function")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pvDescribeAction(c.line), c.text) << c.name;
}

TEST_F(ActionDescription, FieldAssignmentsNeedAFieldName)
{
    // Without such a form the field shows as "" and the target as "???".
    EXPECT_EQ(pvDescribeAction(line("textformula", {QStringLiteral("5 12"), QStringLiteral("Total: [A]")})),
        QStringLiteral("??? = \"Total: [A]\""));
    // The formula is stored as character codes joined by colons: 50, 43 and 50 read as 2, + and 2.
    EXPECT_EQ(pvDescribeAction(line("formula", {QString(), QStringLiteral("50:43:50")})), QStringLiteral("??? = 2+2"));
}

// Expected texts are taken from the loaded catalogue, so rewording an entry does not break the
// test; mid(5) drops the three category letters and two spaces. A single space counts as empty and
// shows the parameter's empty text. In op_on_recs the value 41 is a user function, which takes the
// values 1 and 2 after it as its own arguments. The unknown code falls back to entry 0, and its
// expected text holds as long as that entry lists three parameters.
TEST_F(ActionDescription, OtherCommandsListTheirLabelledParameters)
{
    const ActionCommandDef& write = entry("writefile");
    const ActionCommandDef& copy = entry("copyfiles");
    const struct {
        const char* name;
        QString line;
        QString text;
    } cases[] = {
        { "all given", line("writefile", { QStringLiteral("/tmp/a.txt"), QStringLiteral("[Name]") }),
            write.DisplayText.mid(5) + QStringLiteral(" (/tmp/a.txt, [Name])") },
        { "empty ones show their empty text",
            line("copyfiles",
                { QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral(" "),
                    QStringLiteral("yes  x") }),
            copy.DisplayText.mid(5) + QStringLiteral(" (/a, /b, ") + copy.ParamEmptyText[2]
                + QStringLiteral(", x)") },
        { "no parameters", line("exit", {}), entry("exit").DisplayText.mid(5) + QStringLiteral(" ()") },
        { "user function in a later parameter",
            line("op_on_recs",
                { QStringLiteral("ids"), QStringLiteral("41"), QStringLiteral("1"), QStringLiteral("2") }),
            entry("op_on_recs").DisplayText.mid(5) + QStringLiteral(" ([$ids], Total (\"1\", \"2\"))") },
        { "unknown code uses the first entry", line("nosuchcode", { QStringLiteral("hello") }),
            gActionsState.actionCommands[0].DisplayText.mid(5) + QStringLiteral(" (hello, ")
                + gActionsState.actionCommands[0].ParamEmptyText[1] + QStringLiteral(", ")
                + gActionsState.actionCommands[0].ParamEmptyText[2] + u')' },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pvDescribeAction(c.line), c.text) << c.name;
}

// A parameter without a label is not shown, but the comma before the next one is still written.
// With the first label empty, "hidden" disappears and the list starts with ", seen".
TEST_F(ActionDescription, LeftOutFirstParameterLeavesALeadingComma)
{
    std::vector<ActionCommandDef> entries(1);
    entries[0].Code = QStringLiteral("probe");
    entries[0].DisplayText = QStringLiteral("SOF  Probe");
    entries[0].ParamCount = 2;
    entries[0].ParamLabel = {QString(), QStringLiteral("Shown")};
    entries[0].ParamType = {118, 118};
    // Replaces the catalogue that SetUp loaded, which leaves "probe" as its single entry.
    setActionCommands(std::move(entries));
    EXPECT_EQ(pvDescribeAction(line("probe", {QStringLiteral("hidden"), QStringLiteral("seen")})),
        QStringLiteral("Probe (, seen)"));
}

// The masked part depends on the command: for opendb it is the whole third value, for ftp_up the
// part of the login after the user name. The password "pa:ss" holds a colon itself to show that
// the cut is at the first one; a cut at the last would leave "pa" readable.
TEST_F(ActionDescription, PasswordsAreMasked)
{
    const QString open = pvDescribeAction(line("opendb", {QStringLiteral("/db/a.korva"), QStringLiteral("ann"),
        QStringLiteral("s3cret")}));
    EXPECT_FALSE(open.contains(QLatin1String("s3cret"))) << open.toStdString();
    EXPECT_TRUE(open.contains(QLatin1String("ann, ***")));
    const QString ftp = pvDescribeAction(line("ftp_up", {QStringLiteral("ftp://h/d"), QStringLiteral("ann:pa:ss"),
        QStringLiteral("f")}));
    EXPECT_FALSE(ftp.contains(QLatin1String("pa:ss"))) << ftp.toStdString();
    EXPECT_TRUE(ftp.contains(QLatin1String("ann:***")));
}

TEST_F(ActionDescription, RecordSetsReadAsTheirKindAndWhatTheyName)
{
    gDatabase.head.SavedQueries[0] = SavedQuery {};
    gDatabase.head.SavedQueries[0].Id = 7;
    gDatabase.head.SavedQueries[0].Name = QStringLiteral("Open orders");
    // The query in slot 0 is put in use by raising the count to 1.
    gDatabase.head.SavedQueryCount = 1;
    const struct {
        const char* value;
        const char* words;
    } cases[] = {
        { "1", "Current record" },
        { "10 Q 7", "Records found by the query \"Open orders\"" },
        { "10 Q 8", "Records found by the query \"???\"" },
        { "9 F 12345", "Records of the folder \"???\"" }, // no such folder
        { "5 - picked", "Records in the variable: [$picked]" },
        { "42", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pvDescribeParValue(125, QString::fromUtf8(c.value)), QString::fromUtf8(c.words)) << c.value;
    // TearDown does not touch the database head, so the slot and the count are put back here. The
    // checks above are not fatal, so this point is reached even when one fails.
    gDatabase.head.SavedQueries[0] = SavedQuery {};
    gDatabase.head.SavedQueryCount = 0;
}

// A damaged parameter count of a user function sizes no description.
TEST_F(ActionDescription, AHugeParameterCountIsReadAsTheMostACallPasses)
{
    // Index 1 is function 42, "Ping". With two billion parameters claimed, the description still
    // lists four: the given "x" and three empty ones. SetUp fills the functions anew, so nothing
    // is restored here.
    gDatabase.userFuncs[1].Params = params({{"parn", "2000000000"}});
    EXPECT_EQ(pvDescribeAction(line("ufunction", {QStringLiteral("42"), QStringLiteral("x")})),
        QStringLiteral("Ping (\"x\", \"\", \"\", \"\")"));
    // The count is held between 0 and maxUserFuncParams: -3 becomes 0, and 99 becomes the maximum.
    EXPECT_EQ(pvUserFuncParamCount(params({{"parn", "-3"}})), 0);
    EXPECT_EQ(pvUserFuncParamCount(params({{"parn", "99"}})), maxUserFuncParams);
}
