// Replacing whole lists with another database's: report styles and areas, saved queries with
// rule sets, user functions, global variable names and the user toolbar. The source's lists come
// whole, bound to the forms and groups here, and the import session's marks say that they all
// came from the import; a declined question or a failed step changes nothing.
#include "ImportFixture.h"

#include "actions/ScriptVars.h"
#include "actions/UserFunctionIndex.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "exchange/ExchangeState.h"
#include "exchange/ListImport.h"
#include "exchange/ToolbarImport.h"
#include "mainwindow/UserButtonBars.h"
#include "store/Database.h"
#include "store/DatabaseCreate.h"
#include "store/OpenScripts.h"
#include "store/PictureLibraries.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

using namespace korva;
using namespace korva::testing;

namespace {

// Runs one whole-list import from the closed source into the open target and compares the lists in
// gDatabase and the marks in gExchangeState with what the source holds. A test first adds entries
// named "Local" or "Old", so that anything left of the target's list can be seen. With silent true
// the import goes ahead without a question; with false the answer decides. The form map filled by
// the fixture turns form 300 into 500, while form 301 has no entry in it. Some tests reopen the
// target to check the file as well as the memory.
class ListImportTest : public ImportFixture {
protected:
    // Only the slots below the count are searched, as those above it are not part of the list. The
    // first match wins, and -1 means that there is none.
    static int32_t styleIndexNamed(const char* name)
    {
        for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i)
            if (gDatabase.reportStyles[size_t(i)].Name == QLatin1String(name))
                return i;
        return -1;
    }
    static bool hasArea(int32_t areaId) { return repAreaIndex(areaId) >= 0; }
};

TEST_F(ListImportTest, AllPrintingBindsStylesToTheFormsHereOrKeepsTheirFormIds)
{
    addStyle(gadgetHere, "Local");
    // The mark is set to the end of the list, which says that no area has been imported yet. The 0
    // expected later must therefore come from the import.
    gExchangeState.importFirstReportArea = gDatabase.reportAreaCount;
    bool silent = true;
    ieImportAllPrinting(sourcePath, silent);

    EXPECT_EQ(styleIndexNamed("Local"), -1) << "the list is replaced whole";
    const int32_t sales = styleIndexNamed("Sales");
    ASSERT_GE(sales, 0);
    const ReportStyle& style = gDatabase.reportStyles[size_t(sales)];
    // The style keeps the id it had in the source; only its references to forms are translated,
    // from 300 to 500, in the style, in its area and in the element's properties.
    EXPECT_EQ(style.Id, there.style);
    EXPECT_EQ(ParGet(style.Options, QStringLiteral("formid")), QString::number(gadgetHere));
    const ReportArea& record = gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[0]))];
    EXPECT_EQ(record.FormId, gadgetHere);
    EXPECT_EQ(ParGet(record.Elements[0].Props, QStringLiteral("ts_form_id")), QString::number(gadgetHere));
    // "Secret" has no counterpart here, but "Other" has its id: the style stays, Other's now.
    const int32_t hidden = styleIndexNamed("Hidden");
    ASSERT_GE(hidden, 0);
    EXPECT_EQ(ParGet(gDatabase.reportStyles[size_t(hidden)].Options, QStringLiteral("formid")),
        QString::number(otherHere));
    EXPECT_TRUE(hasArea(there.strayArea)) << "an area of no style stays";
    EXPECT_EQ(gExchangeState.importFirstReportArea, 0) << "every area came from the source";
    EXPECT_GT(nePictureId(QStringLiteral("pp_logo"), true), 0) << "the pictures the areas show come along";
}

TEST_F(ListImportTest, AllPrintingFromASourceOfNoKnownFormLeavesOnlyTheAreasOfNoStyle)
{
    // The map is left with one entry for a form that no source style uses, so neither 300 nor 301
    // can be translated.
    txIntMapClear(gImportFormIdMap);
    txIntMapSet(gImportFormIdMap, unmappedForm, unmappedForm);
    // "Other" moves from 301 to 1000. With its old id the style "Hidden" would be kept by the
    // equal id, as in the test above.
    formAt(frFormIndex(otherHere)).Id = unmappedForm + 1; // no form here has a source style's id
    bool silent = true;
    ieImportAllPrinting(sourcePath, silent);
    EXPECT_EQ(gDatabase.reportStyleCount, 0);
    // A style that finds no form goes together with its areas. The one area left is the stray one,
    // which no style had claimed.
    ASSERT_EQ(gDatabase.reportAreaCount, 1);
    EXPECT_EQ(gDatabase.reportAreas[0].Id, there.strayArea);
}

TEST_F(ListImportTest, AllQueriesBringTheirRuleSetsAndCountersAndNameTheFormsHere)
{
    // Two local queries make the target's list one longer than the source's, since both databases
    // began alike and the source added one. An import that overwrote entries without cutting the
    // rest would leave "Local 2" at the end.
    addQuery(gadgetHere, "Local", "mine");
    addQuery(gadgetHere, "Local 2", "mine too");
    gExchangeState.importFirstQuery = gDatabase.head.SavedQueryCount;
    gExchangeState.importFirstRuleSet = gDatabase.ruleSetCount;
    bool silent = true;
    ieImportAllQueries(sourcePath, silent);

    const SavedQuery& query = gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount - 1)];
    EXPECT_EQ(query.Name, QStringLiteral("Cheap"));
    EXPECT_EQ(query.FormId, gadgetHere);
    // The counter is the source's too. If both began at 5, "Cheap" has id 5 and the next is 6,
    // whereas the two local queries had moved the target's counter to 7.
    EXPECT_EQ(gDbHead.NextSavedQueryId, there.query + 1);
    // The query names its rule set by id, not by position, so the id must be found among the
    // imported sets, and with the source's text.
    ASSERT_GE(frFindRuleSet(query.RuleSetId), 0);
    EXPECT_EQ(
        gDatabase.ruleSets[size_t(frFindRuleSet(query.RuleSetId))].Note, QStringLiteral("price below 10"));
    for (int16_t i = 0; i < gDatabase.head.SavedQueryCount; ++i)
        EXPECT_FALSE(gDatabase.head.SavedQueries[size_t(i)].Name.startsWith(QLatin1String("Local")))
            << "the list is replaced whole";
    for (int16_t i = 0; i < gDatabase.ruleSetCount; ++i)
        EXPECT_NE(gDatabase.ruleSets[size_t(i)].Note, QStringLiteral("mine"))
            << "the rule sets are replaced whole";
    EXPECT_EQ(gExchangeState.importFirstQuery, 0);
    EXPECT_EQ(gExchangeState.importFirstRuleSet, 0);
}

TEST_F(ListImportTest, AllUserFunctionsAndTheGlobalVariableNamesAreReplacedWhole)
{
    addUserFunction(0, "Local");
    addUserFunction(0, "Local 2");
    gDatabase.head.GlobalVarNames = QStringLiteral("mine");
    // The variables are built from the names first, so that "mine" exists and can be given a
    // value. That value must not turn up in the variables that replace it.
    neLoadGlobalVars();
    pvSetVar(gDatabase.globalVars, QStringLiteral("mine"), QStringLiteral("kept?"));
    bool silent = true;
    ieImportAllUserFunctions(sourcePath, silent);
    ieImportStaticVars(sourcePath, silent);

    ASSERT_EQ(gDatabase.userFuncCount, 1);
    EXPECT_EQ(gDatabase.userFuncs[0].Name, QStringLiteral("Tax"));
    EXPECT_EQ(gDatabase.userFuncs[0].Id, there.userFunc);
    EXPECT_EQ(gExchangeState.importFirstUserFunc, 0);
    EXPECT_EQ(gDatabase.head.GlobalVarNames, QStringLiteral("total\r\ncount"));
    // The names are separated by line breaks: "total\r\ncount" gives two variables. They start
    // empty, because the import takes names and no values.
    ASSERT_EQ(gDatabase.globalVars.Count, 2);
    for (int32_t i = 0; i < gDatabase.globalVars.Count; ++i)
        EXPECT_TRUE(gDatabase.globalVars.Entries[size_t(i)].Value.isEmpty());
}

TEST_F(ListImportTest, TheToolbarTakesTheSourcesButtonsWithItsGroupsMappedByName)
{
    ToolbarDef& toolbar = gDatabase.head.UserToolbar;
    // Four old buttons against the source's two show that the count shrinks to 2 and does not
    // merge or add up to 6.
    toolbar.ButtonCount = 4;
    for (int i = 0; i < 4; ++i)
        toolbar.Buttons[size_t(i)].Caption = QStringLiteral("Old %1").arg(i);
    bool silent = true;
    ASSERT_TRUE(ieImportToolbar(sourcePath, silent));
    ASSERT_EQ(gDatabase.head.UserToolbar.ButtonCount, 2);
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[0].Caption, QStringLiteral("Print"));
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[1].Caption, QStringLiteral("Mail"));
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[2].Caption, QStringLiteral("Old 2"))
        << "slots above the count stay";
    // The source's button names the groups "8 7". Ghosts, 8, has no counterpart here and drops
    // out; Editors, 7, becomes 12, the group "editors", so case does not count in the match. The
    // restriction to groups stays on.
    EXPECT_EQ(ParGet(gDatabase.head.UserToolbar.Buttons[0].Params, QStringLiteral("groups")),
        QString::number(editorsHere));
    EXPECT_EQ(ParGet(gDatabase.head.UserToolbar.Buttons[0].Params, QStringLiteral("only_for_groups")),
        QStringLiteral("1"));
    EXPECT_TRUE(gExchangeState.importToolbarDone);
    EXPECT_EQ(gButtonBars[0].ButtonCount, 2) << "the main window's bar shows it";

    // The target is read again from its file, which shows that the new toolbar was stored and not
    // just put in memory.
    ASSERT_TRUE(reopen(targetPath));
    EXPECT_EQ(gDatabase.head.UserToolbar.ButtonCount, 2);
}

TEST_F(ListImportTest, OnlyYesToTheQuestionReplacesTheToolbar)
{
    // Messages are switched on, so the question is really put and gets the answer prepared for it.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    const int16_t before = gDatabase.head.UserToolbar.ButtonCount;
    const struct {
        QMessageBox::StandardButton button;
        // Yes comes last because it changes the toolbar: the two refusals before it are compared
        // with the count taken at the start.
        int16_t count;
    } cases[] = { { QMessageBox::Cancel, before }, { QMessageBox::No, before }, { QMessageBox::Yes, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.button));
        QString asked;
        answerMessage(&asked, c.button);
        bool silent = false;
        ieImportToolbar(sourcePath, silent);
        EXPECT_EQ(asked, txGetText(1827, 0));
        EXPECT_EQ(gDatabase.head.UserToolbar.ButtonCount, c.count);
    }
}

TEST_F(ListImportTest, ADeclinedQuestionChangesNoList)
{
    addQuery(gadgetHere, "Local", "mine");
    const int16_t queries = gDatabase.head.SavedQueryCount;
    bool silent = false; // the silenced message box answers No
    ieImportAllQueries(sourcePath, silent);
    // The question itself is the one message recorded, so the import stopped there and reported
    // nothing further.
    EXPECT_EQ(takeMessages(), QStringList { txGetText(338, 1) });
    EXPECT_EQ(gDatabase.head.SavedQueryCount, queries);
    EXPECT_EQ(gDatabase.head.SavedQueries[size_t(queries - 1)].Name, QStringLiteral("Local"));
}

TEST_F(ListImportTest, AListTooLargeForTheDiskLeavesTheDatabaseAsItWas)
{
    // The source's user functions take a megabyte; the disk here has room for far less.
    ASSERT_TRUE(reopen(sourcePath));
    // 64 functions of 16384 characters make 1,048,576 characters of code. Each new function is
    // found by its id, which the index lookup turns into its place in the list.
    for (int i = 0; i < 64; ++i)
        gDatabase.userFuncs[size_t(suUserFunctionIndex(addUserFunction(0, "Big")))].Code
            = QString(16384, u'x');
    ASSERT_TRUE(reopen(targetPath));
    addUserFunction(0, "Local");
    // The target is saved before its size is measured and its state noted, so "Local" is on the
    // disk and the later reading can be held against it.
    ASSERT_TRUE(neSaveAll());
    const int16_t functions = gDatabase.userFuncCount;
    const int32_t nextId = gDatabase.nextUserFuncId;
    bool silent = true;
    {
        // The file may grow by 256 KiB, a quarter of what the functions need, so the import fails
        // while writing. The block ends the limit before the database is opened again.
        const FileSizeLimit fullDisk(QFileInfo(targetPath).size() + 256 * 1024);
        ieImportAllUserFunctions(sourcePath, silent);
    }
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The text is compared up to its first bracket, since what follows there is filled in when the
    // message is made.
    EXPECT_TRUE(messages[0].startsWith(txGetText(2903, 3).section(u'[', 0, 0))) << messages[0];
    EXPECT_EQ(gDatabase.userFuncCount, functions);
    EXPECT_EQ(gDatabase.userFuncs[size_t(functions - 1)].Name, QStringLiteral("Local"));
    // The id counter has to come back with the list; otherwise the target would go on numbering
    // from the source's counter after an import that never took place.
    EXPECT_EQ(gDatabase.nextUserFuncId, nextId);
    // The lists in memory were checked above; reading the file again shows that the failed write
    // left nothing behind there either.
    ASSERT_TRUE(reopen(targetPath));
    EXPECT_EQ(gDatabase.userFuncCount, functions);
}

TEST_F(ListImportTest, ANewDatabaseTakesTheToolbarOfTheExampleDatabaseWhenThereIsOne)
{
    // The edition folder of this test: the example database is the source made above.
    const QString edition = tempPath(QStringLiteral("edition"));
    QDir().mkpath(edition);
    const QString savedEdition = gProgram.editionFolder;
    // The edition folder is kept relative to the program's own folder and ends in a slash, so the
    // temporary folder is converted to that form.
    gProgram.editionFolder = QDir(gProgram.appPath).relativeFilePath(edition) + QLatin1Char('/');
    QString created = tempPath(QStringLiteral("new.korva"));
    neCreateDatabase(created);
    EXPECT_EQ(gDatabase.head.UserToolbar.ButtonCount, 1)
        << "no example database: the new database's own button";
    EXPECT_TRUE(takeMessages().isEmpty());

    ASSERT_TRUE(QFile::copy(sourcePath, edition + QStringLiteral("/example.korva")));
    created = tempPath(QStringLiteral("new2.korva"));
    neCreateDatabase(created);
    // The folder is a setting of the whole program, so it is put back before the closing checks,
    // the first of which ends the test when it fails.
    gProgram.editionFolder = savedEdition;
    ASSERT_EQ(gDatabase.head.FilePath, created);
    EXPECT_EQ(gDatabase.head.UserToolbar.ButtonCount, 2);
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[1].Caption, QStringLiteral("Mail"));
}

} // namespace
