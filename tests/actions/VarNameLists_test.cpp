// The database's global and static variable declarations and the names scripts use.
#include "ParamsFixture.h"
#include "actions/StoredScript.h"
#include "actions/VarNameLists.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/Timers.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// The declared names and user functions are kept in the global database, so they are emptied after
// each test. Otherwise the exact lists compared here would depend on the order of the tests.
class ScriptVarNameLists : public ::testing::Test {
protected:
    void TearDown() override
    {
        gDatabase.head.GlobalVarNames.clear();
        gDatabase.head.StaticVarNames.clear();
        gDatabase.userFuncs.clear();
        gDatabase.userFuncCount = 0;
    }
};

// Only the first Count items belong to the list; the item array may be longer.
QStringList names(const StringList& list) { return list.Items.mid(0, list.Count); }

ScriptLine actionLine(const char* code, const char* variable, const QString& params = {})
{
    ActionLine action;
    // Built through pvBuildActionLine, so the collecting code reads the same line format as in a
    // stored script. The first parameter holds the target variable where the command has one.
    action.Code = QString::fromLatin1(code);
    action.P[0] = QString::fromLatin1(variable);
    return {ScriptLineKind::Action, pvBuildActionLine(action), params};
}

} // namespace

TEST_F(ScriptVarNameLists, MakingGlobalOrStaticMovesTheName)
{
    EXPECT_TRUE(pvMakeVarStatic(QStringLiteral("count")));
    // Blanks around the name are dropped and capitals made small before it is stored.
    EXPECT_TRUE(pvMakeVarGlobal(QStringLiteral(" Total ")));
    EXPECT_EQ(gDatabase.head.GlobalVarNames, QStringLiteral("total"));
    EXPECT_FALSE(pvMakeVarGlobal(QStringLiteral("total")));
    // The exact test does not catch the capitals, so the name goes in twice.
    EXPECT_TRUE(pvMakeVarGlobal(QStringLiteral("Total")));
    EXPECT_EQ(gDatabase.head.GlobalVarNames, QStringLiteral("total\r\ntotal"));

    // A static name made global leaves the static list even when it is then refused.
    EXPECT_TRUE(pvMakeVarStatic(QStringLiteral("dup")));
    EXPECT_TRUE(pvMakeVarGlobal(QStringLiteral("dup")));
    EXPECT_TRUE(pvMakeVarStatic(QStringLiteral("dup")));
    // Making "dup" static took it off the global list, so it is put back by hand to have it in
    // both. The next call is refused because the name is already global, yet it still removes the
    // static entry.
    gDatabase.head.GlobalVarNames += QStringLiteral("\r\ndup");
    EXPECT_FALSE(pvMakeVarGlobal(QStringLiteral("dup")));
    EXPECT_FALSE(pvIsStaticVar(QStringLiteral("dup")));
    EXPECT_TRUE(pvIsStaticVar(QStringLiteral("count")));

    EXPECT_FALSE(pvMakeVarGlobal(QString()));
    // "cancel" cannot be declared static, just as an empty name cannot be made global.
    EXPECT_FALSE(pvMakeVarStatic(QStringLiteral("cancel")));

    StringList list;
    pvGetGlobalVarNames(list);
    EXPECT_EQ(names(list), (QStringList {"total", "total", "dup"}));
    pvGetStaticVarNames(list);
    EXPECT_EQ(names(list), QStringList {"count"});
    gDatabase.head.StaticVarNames.clear();
    // The list still holds "count" from the call before; a count of 0 shows that it is filled anew
    // and not added to.
    pvGetStaticVarNames(list);
    EXPECT_EQ(list.Count, 0);
}

TEST_F(ScriptVarNameLists, TestsCompareWholeLinesAndRemovalIgnoresCase)
{
    // One name per line. "bet" must not match as the beginning of "beta".
    gDatabase.head.GlobalVarNames = QStringLiteral("alpha\r\nbeta\r\ngamma");
    EXPECT_TRUE(pvIsGlobalVar(QStringLiteral("beta")));
    EXPECT_FALSE(pvIsGlobalVar(QStringLiteral("Beta")));
    EXPECT_FALSE(pvIsGlobalVar(QStringLiteral("bet")));

    // Removal takes the line break along, so no empty line is left, whether the name stands in the
    // middle, first, or alone. A name that is not there changes nothing.
    pvRemoveGlobalVar(QStringLiteral("BETA"));
    EXPECT_EQ(gDatabase.head.GlobalVarNames, QStringLiteral("alpha\r\ngamma"));
    pvRemoveGlobalVar(QStringLiteral("alpha"));
    EXPECT_EQ(gDatabase.head.GlobalVarNames, QStringLiteral("gamma"));
    pvRemoveGlobalVar(QStringLiteral("nothing"));
    EXPECT_EQ(gDatabase.head.GlobalVarNames, QStringLiteral("gamma"));
    pvRemoveGlobalVar(QStringLiteral("gamma"));
    EXPECT_EQ(gDatabase.head.GlobalVarNames, QString());
}

TEST_F(ScriptVarNameLists, ScriptLocalsAreVariableTargetsAndResultVariables)
{
    gDatabase.head.GlobalVarNames = QStringLiteral("shared");
    // "shared" is global and so not local, but the "varname" on the same line still counts. The
    // first parameter of writefile is no variable, only its "varname" is. The second "first" is a
    // duplicate, and the comment is no action although its text is a command code.
    const std::vector<ScriptLine> lines {
        actionLine("var_str", "First"),
        actionLine("var_math", "shared", params({{"varname", "fromglobal"}})),
        actionLine("writefile", "notavariable", params({{"varname", "ok"}})),
        actionLine("var_strn", "first"),
        {ScriptLineKind::Comment, QStringLiteral("var_str"), {}},
        actionLine("var_user", "late"),
    };
    StringList list;
    // Only the first five lines are read, so "late" on the sixth does not appear.
    pvCollectScriptLocalVars(lines, 5, list);
    EXPECT_EQ(names(list), (QStringList {"first", "fromglobal", "ok"}));
}

TEST_F(ScriptVarNameLists, UserFunctionVariablesAreResultParametersAndExtras)
{
    gDatabase.userFuncs = { { 3, QStringLiteral("F"), {},
                                params(
                                    { { "parn", "2" }, { "parname0", "Amount" }, { "parname1", "rate" } }) },
        { 4, QStringLiteral("G"), {}, params({ { "retval", "1" }, { "parn", "1" }, { "parname0", "x" } }) } };
    gDatabase.userFuncCount = 2;
    StringList list;
    pvCollectUserFunctionVars(list, 3, QString());
    EXPECT_EQ(names(list), (QStringList {"amount", "rate"}));
    // A function with a return value gets "result" ahead of its parameters. The extras are split
    // at every single blank, so two blanks in a row give an empty name.
    pvCollectUserFunctionVars(list, 4, QStringLiteral("a  b"));
    EXPECT_EQ(names(list), (QStringList {"result", "x", "a", "", "b"}));
    // An unknown function id adds no names of its own, but the extras are still listed.
    pvCollectUserFunctionVars(list, 99, QStringLiteral("only"));
    EXPECT_EQ(names(list), QStringList {"only"});
}
