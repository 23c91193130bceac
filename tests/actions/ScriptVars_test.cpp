/*
 * Checks how script variables are stored and read back through pvSetVar and pvGetVarValue. A plain
 * name goes to the store passed in, a name declared in the database head goes to a shared global
 * or static scope, and built-in names compute their value on reading. A static value is also sent
 * to the other side and written to the database settings, from which it can be loaded again. The
 * tests look at the store's Count to tell where a value went.
 */
#include "ScriptFixture.h"

#include "actions/ScriptVars.h"
#include "actions/StoreScripts.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/DateSerial.h"
#include "common/ParamString.h"
#include "formula/TextKeys.h"
#include "net/DbChangeSend.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/NetMode.h"
#include "store/OpenScripts.h"
#include "store/RuleEvaluation.h"
#include "store/ScriptLink.h"
#include "support/SentMessages.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QScopedValueRollback>

using namespace korva;
using namespace korva::testing;

namespace {

class VarsTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        suInitGlobals();
        suLoadLanguage();
        initBuiltinVars();
    }
};

// The day number as text, which is the form a date takes when it is read as a number.
QString today() { return QString::number(dayNumberFromDate(QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day())); }

TEST_F(VarsTest, NamesAreTrimmedAndLowerCasedAndFoundByBothKeys)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("  My Var "), QStringLiteral("v1"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("my var")), QStringLiteral("v1"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("MY VAR ")), QStringLiteral("v1"));
    // The third argument says that the name is already a key. Both the hash and the digest are
    // made from the trimmed, lower-cased name and have to lead to the same entry.
    EXPECT_EQ(pvGetVarValue(vars, mathTextHash(QStringLiteral("my var")), true), QStringLiteral("v1"));
    EXPECT_EQ(pvGetVarValue(vars, mathTextDigest13(QStringLiteral("my var")), true), QStringLiteral("v1"));
    pvSetVar(vars, QStringLiteral("my var"), QStringLiteral("v2"));
    EXPECT_EQ(vars.Count, 1);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("my var")), QStringLiteral("v2"));
    // Trimmed, this name is empty, and an empty name is not stored: the count stays at 1.
    pvSetVar(vars, QStringLiteral("   "), QStringLiteral("x"));
    EXPECT_EQ(vars.Count, 1);
}

TEST_F(VarsTest, ClearingKeepsTheSlotsForReuse)
{
    VarStore vars;
    for (int i = 0; i < 8; ++i)
        pvSetVar(vars, QStringLiteral("v%1").arg(i), QString::number(i));
    const size_t slots = vars.Entries.size();
    // The entries grow ahead of the count, so Count and not the size of Entries tells how many
    // variables there are.
    EXPECT_GT(slots, size_t(vars.Count));
    pvClearVarStore(vars);
    // The last argument keeps the read quiet; the name is unknown after clearing and would be
    // logged otherwise.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("v1"), false, false, true), QString());
    EXPECT_EQ(vars.Entries.size(), slots);
}

TEST_F(VarsTest, DeclaredGlobalsAndStaticsLiveInTheirOwnScope)
{
    // Declared names are listed one per line. Capitals do not matter: "Total" below still goes to
    // the global "total".
    gDatabase.head.GlobalVarNames = QStringLiteral("total\r\ncount");
    gDatabase.head.StaticVarNames = QStringLiteral("shared");
    gNetMode = 2;
    SentMessages sent;
    VarStore local;
    pvSetVar(local, QStringLiteral("Total"), QStringLiteral("5"));
    // Nothing was added to the local store, and a second, empty store reads the same value: the
    // global belongs to neither.
    EXPECT_EQ(local.Count, 0);
    VarStore other;
    EXPECT_EQ(pvGetVarValue(other, QStringLiteral("total")), QStringLiteral("5"));

    pvSetVar(local, QStringLiteral("shared"), QStringLiteral("a\"b"));
    EXPECT_EQ(local.Count, 0);
    EXPECT_EQ(pvGetVarValue(other, QStringLiteral("shared")), QStringLiteral("a\"b"));
    // Setting a static sends name and value, parted by character 8, and also writes the setting
    // svar_ plus the name. The quote passes unchanged through both.
    EXPECT_EQ(sent.texts(), QStringList{QStringLiteral("DBCHstat") + QChar(8) + QStringLiteral("shared") + QChar(8) + QStringLiteral("a\"b")});
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("svar_shared")), QStringLiteral("a\"b"));

    // Direct sets ignore the declarations; reading still finds the global first.
    pvSetVar(local, QStringLiteral("total"), QStringLiteral("local"), true);
    EXPECT_EQ(pvGetVarValue(local, QStringLiteral("total")), QStringLiteral("5"));
}

TEST_F(VarsTest, AStaticValueKeepsEveryCharacterInTheDatabaseSettings)
{
    gDatabase.head.StaticVarNames = QStringLiteral("shared");
    // Character 8 is also what parts the fields of the static message, so a value that holds it
    // shows whether the stored form keeps such characters apart from its own marks.
    const QString value = QStringLiteral("a") + QChar(7) + QStringLiteral("b") + QChar(8) + QStringLiteral("c");
    VarStore local;
    pvSetVar(local, QStringLiteral("shared"), value);
    EXPECT_EQ(pvGetVarValue(local, QStringLiteral("shared")), value);
    // The database opens again: the value comes back from its setting.
    installStoreScripts();
    pvClearVarStore(gDatabase.staticVars);
    // Clearing the values is not enough: the loaded mark must go back to 0 as well, so that the
    // load below reads the setting again.
    gDatabase.staticVarsLoaded = 0;
    neLoadStaticVars();
    setScriptLink(nullptr);
    EXPECT_EQ(pvGetVarValue(local, QStringLiteral("shared")), value);
}

TEST_F(VarsTest, SpecialNamesHaveSideEffectsAndAreStoredToo)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("test_error"), QStringLiteral("first"));
    pvSetVar(vars, QStringLiteral("test_error"), QStringLiteral("second"));
    // The program-wide text collects the errors with a comma between them, while the variable
    // itself holds just the latest one.
    EXPECT_EQ(gProgram.testErrors, QStringLiteral("first, second"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("test_error")), QStringLiteral("second"));

    pvSetVar(vars, QStringLiteral("_clipboard"), QStringLiteral("copied"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied"));
    EXPECT_EQ(vars.Count, 2);

    // A variable under a built-in's name is stored but reads as the built-in.
    pvSetVar(vars, QStringLiteral("_date"), QStringLiteral("mine"));
    EXPECT_EQ(vars.Count, 3);
    // The store now has "mine" under this name, but the built-in is looked up first and gives
    // today's day number.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("_date"), false, true), today());
}

TEST_F(VarsTest, BuiltinsComputeTheirValues)
{
    VarStore vars;
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("_date"), false, true), today());
    {
        // During rule evaluation the date reads as text in year-month-day form. The old flag comes
        // back at the end of this block, so the reads after it see the usual mode again.
        const QScopedValueRollback evaluating(gInRuleEvaluation, true);
        EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("_date")), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("_server date")), pvGetVarValue(vars, QStringLiteral("_date")));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("_user password")), QString());
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("_time")).size(), 8);
    EXPECT_EQ(pvGetVarValue(vars, mathTextHash(QStringLiteral("_date")), true, true), today());

    gDatabase.curFolder = FolderInfo{};
    gDatabase.curFolder.Id = mainFolderId;
    // A parent of -1 means there is no folder above, so the path is the folder's own name.
    gDatabase.curFolder.ParentId = -1;
    gDatabase.curFolder.Name = QStringLiteral("Root");
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("_cur folder path")), QStringLiteral("Root"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("_cur folder id")), QStringLiteral("3"));
}

TEST_F(VarsTest, ValuesReadAsNumbersForFormulas)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("d"), QStringLiteral("2024-03-05"));
    pvSetVar(vars, QStringLiteral("n"), QStringLiteral("12.5"));
    // Read as a number, a date text becomes its day number and 12.5 stays as it is. Without that
    // argument the stored text comes back unchanged, as the last check shows.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("d"), false, true), QString::number(dayNumberFromDate(2024, 3, 5)));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("n"), false, true), QStringLiteral("12.5"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("d")), QStringLiteral("2024-03-05"));
}

TEST_F(VarsTest, UnknownNamesReadEmptyAndAreLoggedUnlessQuiet)
{
    VarStore vars;
    // The quiet read has to come first: the single log row counted at the end must then come from
    // the second read.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("nothing"), false, false, true), QString());
    EXPECT_TRUE(logRows(QStringLiteral("Error")).isEmpty());
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("nothing")), QString());
    EXPECT_EQ(logRows(QStringLiteral("Error")).size(), 1);
}

} // namespace
