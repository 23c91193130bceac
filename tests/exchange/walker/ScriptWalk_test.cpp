// The script walk: the places it lists and their keys, reading and writing one place by its key,
// saving folders, the restore after an import limited to what the import brought, and a refused
// folder save inside an import step.
#include "exchange/ScriptWalk.h"

#include "actions/ActionCatalogue.h"
#include "actions/StoredScript.h"
#include "actions/VarNameLists.h"
#include "base/TextCodec.h"
#include "exchange/ExchangeState.h"
#include "exchange/IdFixing.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportStep.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/FormDef.h"
#include "store/HeadUpgrades.h"
#include "store/Parsers.h"
#include "store/ProjectPar.h"
#include "store/Timers.h"
#include "store/ToolbarText.h"
#include "support/ActionLineText.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"
#include "support/StoredFolders.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::action;

// Puts scripts in many places of a database, runs ieScriptWalk with an operation's name and mostly
// a place's key, and checks what was listed, read or changed. gExchangeState.scriptWalkText works
// in both directions: it receives the list or the script read, and it supplies the script for
// set_script, so it must be filled before that call. Most places live in memory in gDatabase and
// gDbHead, while folders are saved to the file and read back with storedFolder. The import marks
// and the folder map in gExchangeState decide what restore_relations touches.
QString script(std::initializer_list<QString> actionLines, const QString& names = {})
{
    std::vector<ScriptLine> lines;
    for (const QString& text : actionLines)
        lines.push_back({ScriptLineKind::Action, text, {}});
    return action(QStringLiteral("script"), pvBuildScript(int32_t(lines.size()), lines), names);
}

// A script of one action whose text names its place, so a test can tell which script ended up
// where.
QString logScript(const char* text) { return script({action(QStringLiteral("t_log"), QString::fromUtf8(text))}); }

// A folder toolbar of one button in the older packed form, which a save writes in the current one.
QString olderToolbar(const QString& caption, const QString& actions)
{
    // The text begins with "1" and a save in the current form begins with "2"; a test below tells
    // by this whether the folder was written again.
    const QChar end(5);
    return QStringList{QStringLiteral("1"), QStringLiteral("1"), txEncodeString(actions), caption, QStringLiteral("0"),
               QString(), QString(), QStringLiteral("0")}
               .join(end)
        + end;
}

// A database with a script in one place of every kind.
class ScriptWalkTest : public testing::DatabaseFixture {
protected:
    ScriptWalkTest()
        : DatabaseFixture(Start::FolderTree)
    {
    }
    void SetUp() override
    {
        // Must come first: it makes the folder tree that addFolder uses further down.
        DatabaseFixture::SetUp();
        gExchangeState.scriptWalkText.clear();
        // The globals are shared between tests, so the slot is reset before it is filled.
        gDatabase.head.SavedQueries[0] = SavedQuery{};
        gDatabase.head.SavedQueries[0].Name = QStringLiteral("Open orders");
        ParSet(gDatabase.head.SavedQueries[0].Params, QStringLiteral("actionss"), logScript("query"));
        gDatabase.head.SavedQueryCount = 1;

        FormDef& form = formAt(0);
        form = FormDef{};
        form.Name = QStringLiteral("Items");
        // pmenu_n is the number of menu items and the items count from 0, so the one item's values
        // are pmenu_0_name and pmenu_0_script.
        form.Params = testing::params({{"pmenu_n", "1"}, {"pmenu_0_name", "Print"}});
        ParSet(form.Params, QStringLiteral("pmenu_0_script"), logScript("menu"));
        ParSet(form.Params, QStringLiteral("onsel"), action("t_log", "plain action, no script"));
        // The 7 ends the parameter's name and matches the link_id of both elements below, so one
        // stored script can be reached through either of them.
        ParSet(form.Params, QStringLiteral("mmr_relset_onchange7"), logScript("relation"));
        ElementDef price;
        price.Name = QStringLiteral("Price");
        price.Params = testing::params({{"link_id", "7"}});
        ParSet(price.Params, QStringLiteral("action"), logScript("click"));
        ParSet(price.Params, QStringLiteral("onchange"), logScript("change"));
        ElementDef supplier;
        supplier.Name = QStringLiteral("Supplier");
        supplier.Params = testing::params({{"link_id", "7"}});
        form.Elements = {price, supplier};
        form.ElementCount = 2;
        // The counts are kept apart from the storage and must be set with it, here as for the
        // queries, timers and other lists.
        gDatabase.head.FormCount = 1;

        gDatabase.head.UserToolbar.ButtonCount = 1;
        gDatabase.head.UserToolbar.Buttons[0] = ToolbarButton{};
        gDatabase.head.UserToolbar.Buttons[0].Actions = logScript("toolbar");
        ParSet(gDbHead.Params, QStringLiteral("notify_script"), logScript("note"));
        gDatabase.head.Parsers[0] = testing::params({{"name", "Mail in"}});
        ParSet(gDatabase.head.Parsers[0], QStringLiteral("act_value"), logScript("parser"));
        gDatabase.head.ParserCount = 1;
        gDatabase.timers = {TimerDef{5, QStringLiteral("Nightly"), 0, {}, logScript("timer"), {}}};
        gDatabase.timerCount = 1;
        gDatabase.userFuncs = {UserFunction{41, QStringLiteral("Tax"), logScript("function"), {}}};
        gDatabase.userFuncCount = 1;
        gDbHead.ImExPresets[0] = testing::params({{"name", "Orders out"}});
        ParSet(gDbHead.ImExPresets[0], QStringLiteral("script"), logScript("preset"));
        gDbHead.ImExPresetCount = 1;
        // The project's settings live in the head's parameter string.
        ParSet(gDatabase.head.Params, QStringLiteral("1mymenu_n"), QStringLiteral("1"));
        ParSet(gDatabase.head.Params, QStringLiteral("1mymenu_name0"), QStringLiteral("Report"));
        ParSet(gDatabase.head.Params, QStringLiteral("1mymenu_script0"), logScript("my menu"));

        // Folders are stored in the file, so this one is made and changed through the store and
        // not by assignment.
        folderId = addFolder(mainFolderId, QStringLiteral("Projects"));
        changeFolder(folderId, [](FolderInfo& folder) {
            ParSet(folder.Params, QStringLiteral("root_script"), logScript("folder"));
            ParSet(folder.Params, QStringLiteral("root_toolbar"), olderToolbar(QStringLiteral("Go"), logScript("folder button")));
        });
        // With the marks at 0, an object of any index would count as imported; the tests that need
        // a boundary set their own.
        setImportMarks(0);
        gExchangeState.importToolbarDone = false;
        txIntMapClear(gExchangeState.importFolderIdMap);
    }
    void TearDown() override
    {
        // gExchangeState outlives the fixture, so marks or folder ids left here would steer the
        // walks of a later test.
        setImportMarks(0);
        txIntMapClear(gExchangeState.importFolderIdMap);
        DatabaseFixture::TearDown();
    }
    // One index serves all six lists: objects below it belong to the open database, those from it
    // on came with the import. The tests can share a value because SetUp puts one object in each
    // of these lists.
    static void setImportMarks(int32_t first)
    {
        gExchangeState.importFirstQuery = gExchangeState.importFirstForm = gExchangeState.importFirstParser
            = gExchangeState.importFirstTimer = gExchangeState.importFirstUserFunc = first;
        gExchangeState.importFirstPreset = first;
    }
    QStringList listed()
    {
        // Emptied first so that no script left by an earlier walk can pass for a key.
        gExchangeState.scriptWalkText.clear();
        EXPECT_TRUE(ieScriptWalk(QStringLiteral("generate_list")));
        // Every key is followed by character 5, so two keys split into three pieces and the last
        // is empty. That empty piece is checked and removed here.
        QStringList keys = gExchangeState.scriptWalkText.split(QChar(5));
        EXPECT_EQ(keys.takeLast(), QString());
        return keys;
    }
    QString folderKey() const { return u"Folders::Projects - Folder script::" + QString::number(folderId); }
    // The button's position counts from 0 here, while the user toolbar's key in the list counts
    // from 1.
    QString folderButtonKey() const { return u"Folders::Projects: 0 - Go::" + QString::number(folderId); }
    // Set in SetUp once the folder exists; the folder's keys end with it, which keeps folders of
    // one name apart.
    int32_t folderId = 0;
};

// The comparison covers order as well as content. SetUp's data yields 14 keys, a number the tests
// below rely on.
TEST_F(ScriptWalkTest, ListsEveryScriptPlaceOnceInOrderWithKeysOfTheirOwn)
{
    // Not listed: the form's plain action, and the second element on link 7, whose relation
    // script the first element already brought.
    EXPECT_EQ(listed(),
        (QStringList{"Saved Queries::Open orders", "Items::Menu Print::pmenu::0::-1", "Items::Price::form_el::0::0",
            "Items::Price::form_el::0::0::onchange", "Items::Price::form_el::0::0 (rel change)", "Toolbar Buttons::1",
            "Notifications::Notification Script", "Parsers::Mail in", "Timers::Nightly", "User Functions::Tax::uf::41",
            "Import and Export Presets::Orders out", "My Menu::1. Report::mymenu::1::0", folderKey(), folderButtonKey()}));
}

TEST_F(ScriptWalkTest, ReadsWritesAndDeletesOnePlaceByItsKey)
{
    // SetUp packed this script without names, so the ones checked below were added on reading.
    ieScriptWalk(QStringLiteral("get_script"), QStringLiteral("Notifications::Notification Script"));
    // The notification script gets the names of the variables the program hands it.
    EXPECT_EQ(pvParseActionLine(gExchangeState.scriptWalkText).P[1], QStringLiteral("text btext pars"));
    // A key that fits no place leaves the text alone, so a caller cannot take an emptied text as
    // the sign of a miss.
    gExchangeState.scriptWalkText = QStringLiteral("as the caller left it");
    ieScriptWalk(QStringLiteral("get_script"), QStringLiteral("Timers::No such timer"));
    EXPECT_EQ(gExchangeState.scriptWalkText, QStringLiteral("as the caller left it"));

    // This key is the key of the element's action with "::onchange" added. The check on action
    // below proves that keys are compared whole and not by their beginning.
    const QString changeKey = QStringLiteral("Items::Price::form_el::0::0::onchange");
    gExchangeState.scriptWalkText = logScript("changed");
    ieScriptWalk(QStringLiteral("set_script"), changeKey);
    EXPECT_EQ(
        ParGet(formAt(0).Elements[0].Params, QStringLiteral("onchange")), gExchangeState.scriptWalkText);
    EXPECT_EQ(ParGet(formAt(0).Elements[0].Params, QStringLiteral("action")), logScript("click"));

    // A folder's place is saved with the folder.
    gExchangeState.scriptWalkText = logScript("new folder script");
    // The result matters for a folder because its change is written to the file, and that can
    // fail.
    EXPECT_TRUE(ieScriptWalk(QStringLiteral("set_script"), folderKey()));
    EXPECT_EQ(ParGet(testing::storedFolder(folderId).Params, QStringLiteral("root_script")),
        gExchangeState.scriptWalkText);

    ieScriptWalk(QStringLiteral("delete_script"), changeKey);
    const QStringList keys = listed();
    EXPECT_FALSE(keys.contains(changeKey));
    // The emptied place drops out of the list: 14 keys less one.
    EXPECT_EQ(keys.size(), 13);
}

TEST_F(ScriptWalkTest, PlacesOfOneNameAreToldApart)
{
    // Same name, other id: the key is built from the name, so the second timer needs a mark to
    // tell it apart.
    gDatabase.timers.push_back(TimerDef{6, QStringLiteral("Nightly"), 0, {}, logScript("second timer"), {}});
    gDatabase.timerCount = 2;
    const QStringList keys = listed();
    EXPECT_TRUE(keys.contains(QStringLiteral("Timers::Nightly")));
    // The first of the equal keys keeps its plain form, so keys taken before the second timer was
    // added still work.
    ASSERT_TRUE(keys.contains(QStringLiteral("Timers::Nightly::#2")));

    gExchangeState.scriptWalkText = logScript("only the second");
    ieScriptWalk(QStringLiteral("set_script"), QStringLiteral("Timers::Nightly::#2"));
    EXPECT_EQ(gDatabase.timers[0].Script, logScript("timer"));
    EXPECT_EQ(gDatabase.timers[1].Script, logScript("only the second"));
}

TEST_F(ScriptWalkTest, AnEmptyPlaceTakesAScriptOnlyWhereEveryValueIsVisited)
{
    // Timers are visited even when their script is empty, so the key still finds this one and the
    // script goes in.
    gDatabase.timers[0].Script.clear();
    gExchangeState.scriptWalkText = logScript("new");
    ieScriptWalk(QStringLiteral("set_script"), QStringLiteral("Timers::Nightly"));
    EXPECT_EQ(gDatabase.timers[0].Script, gExchangeState.scriptWalkText);

    // An empty form action such as onconfirm is not visited. Its key therefore meets nothing and
    // the form stays unchanged.
    ieScriptWalk(QStringLiteral("set_script"), QStringLiteral("Items::On Confirm::form_el::0::-2"));
    EXPECT_EQ(ParGet(formAt(0).Params, QStringLiteral("onconfirm")), QString());
}

// A damaged menu count reaches no further than the items the form holds: the walk neither runs
// on for millions of items nor makes up one of them.
TEST_F(ScriptWalkTest, ADamagedMenuCountEndsWithTheStoredItems)
{
    // The form holds item 0 alone. Item 500000 lies inside the false count, so a walk that relied
    // on the count would reach it and store a script there.
    ParSet(formAt(0).Params, QStringLiteral("pmenu_n"), QStringLiteral("1000000"));
    gExchangeState.scriptWalkText = logScript("new");
    ieScriptWalk(QStringLiteral("set_script"), QStringLiteral("Items::Menu ::pmenu::500000::-1"));
    EXPECT_FALSE(formAt(0).Params.contains(QStringLiteral("pmenu_500000_script")));
}

// The same for the project's own menus: their items end where the main window's menu ends.
TEST_F(ScriptWalkTest, ADamagedUserMenuCountEndsWithTheMenusItems)
{
    ParSet(gDatabase.head.Params, QStringLiteral("1mymenu_n"), QStringLiteral("1000000"));
    gExchangeState.scriptWalkText = logScript("new");
    // The label counts from 1 and the last part of the key from 0, so both 500001 and 500000 name
    // the same item.
    ieScriptWalk(QStringLiteral("set_script"), QStringLiteral("My Menu::500001. ::mymenu::1::500000"));
    EXPECT_FALSE(gDatabase.head.Params.contains(QStringLiteral("1mymenu_script500000")));
}

TEST_F(ScriptWalkTest, AFolderIsSavedOnlyWhenOneOfItsScriptsChanged)
{
    // Taken from the file, not from memory, as the question is whether the walk saved the folder.
    const QString olderBar = ParGet(testing::storedFolder(folderId).Params, QStringLiteral("root_toolbar"));
    ASSERT_TRUE(olderBar.startsWith(u'1'));
    // The scripts stored here assign no variable, and this operation returns its text unchanged,
    // so the folder has no reason to be written.
    EXPECT_TRUE(ieScriptWalk(QStringLiteral("vars_to_global")));
    EXPECT_EQ(ParGet(testing::storedFolder(folderId).Params, QStringLiteral("root_toolbar")), olderBar)
        << "a toolbar packed again is no reason to save";

    gExchangeState.scriptWalkText = logScript("new button script");
    // Now one button's script differs, so the folder is saved and its toolbar is packed in the
    // current form; the caption must survive that.
    EXPECT_TRUE(ieScriptWalk(QStringLiteral("set_script"), folderButtonKey()));
    const QString stored = ParGet(testing::storedFolder(folderId).Params, QStringLiteral("root_toolbar"));
    ToolbarDef bar;
    ASSERT_TRUE(glUnpackToolbar(stored, bar));
    EXPECT_TRUE(stored.startsWith(u'2'));
    EXPECT_EQ(bar.Buttons[0].Actions, gExchangeState.scriptWalkText);
    EXPECT_EQ(bar.Buttons[0].Caption, QStringLiteral("Go"));
}

TEST_F(ScriptWalkTest, OtherWalksVisitEverythingAndKeepTheImportMarks)
{
    // The fixture's objects all have index 0 and so lie before the mark. A walk that heeded the
    // marks would list fewer than 14 places.
    setImportMarks(1);
    EXPECT_EQ(listed().size(), 14);
    EXPECT_EQ(gExchangeState.importFirstForm, 1);
    EXPECT_EQ(gExchangeState.importFirstPreset, 1);
    EXPECT_FALSE(gExchangeState.importToolbarDone);
}

// An import that brought the second timer, parser, query, function, preset and form and a new
// folder, all of whose scripts name the source's folder 12, which became folder 40 here. The
// open database's own places name its own folder 12 and keep it.
TEST_F(ScriptWalkTest, TheRestoreFixesOnlyWhatTheImportBrought)
{
    pvLoadActionCommands();
    const QString own = script({action(QStringLiteral("addrec"), QString(), QStringLiteral("12"))});
    // Folder 12 of the source is folder 40 here, so a fixed script names 40 where its own form
    // names 12.
    txIntMapSet(gExchangeState.importFolderIdMap, 12, 40);
    const QString fixed = korvaImportRestoreAction(own);
    // If the restore action changed nothing, own and fixed would be equal and the checks below
    // could not tell a touched place from an untouched one.
    ASSERT_NE(fixed, own);

    // From here on each list gets a copy of its first object at index 1 to play the imported one,
    // and its count is raised to match.
    gDatabase.head.SavedQueries[1] = gDatabase.head.SavedQueries[0];
    gDatabase.head.SavedQueryCount = 2;
    gDatabase.head.FormCount = 2;
    formAt(1) = formAt(0);
    gDatabase.timers.push_back(gDatabase.timers[0]);
    gDatabase.timerCount = 2;
    gDatabase.head.Parsers[1] = gDatabase.head.Parsers[0];
    gDatabase.head.ParserCount = 2;
    gDatabase.userFuncs.push_back(gDatabase.userFuncs[0]);
    gDatabase.userFuncCount = 2;
    gDbHead.ImExPresets[1] = gDbHead.ImExPresets[0];
    gDbHead.ImExPresetCount = 2;
    const int32_t imported = addFolder(mainFolderId, QStringLiteral("Imported"));
    // Folders have no index mark. An imported one is known by being the target of an entry in this
    // map, so the new folder is entered under a source id.
    txIntMapSet(gExchangeState.importFolderIdMap, 13, imported);
    // Every place of both databases' objects names folder 12.
    gExchangeState.scriptWalkText = own;
    // Without a key the script goes to every place visited, including the new folder's still empty
    // folder script.
    ieScriptWalk(QStringLiteral("set_script"));
    // Index 0 of each list is now the database's own object and index 1 the imported one.
    setImportMarks(1);

    EXPECT_TRUE(ieScriptWalk(QStringLiteral("restore_relations")));
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[0].Params, QStringLiteral("actionss")), own);
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[1].Params, QStringLiteral("actionss")), fixed);
    EXPECT_EQ(ParGet(formAt(0).Elements[0].Params, QStringLiteral("action")), own);
    EXPECT_EQ(ParGet(formAt(1).Elements[0].Params, QStringLiteral("action")), fixed);
    EXPECT_EQ(gDatabase.timers[0].Script, own);
    EXPECT_EQ(gDatabase.timers[1].Script, fixed);
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[1], QStringLiteral("act_value")), fixed);
    EXPECT_EQ(gDatabase.userFuncs[1].Code, fixed);
    EXPECT_EQ(ParGet(gDbHead.ImExPresets[0], QStringLiteral("script")), own);
    EXPECT_EQ(ParGet(gDbHead.ImExPresets[1], QStringLiteral("script")), fixed);
    EXPECT_EQ(ParGet(testing::storedFolder(imported).Params, QStringLiteral("root_script")), fixed);
    // Not brought by the import: the head's and project's scripts, the toolbar it did not
    // replace, and the open database's own folders.
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("notify_script")), own);
    EXPECT_EQ(ParGet(gDatabase.head.Params, QStringLiteral("1mymenu_script0")), own);
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[0].Actions, own);
    EXPECT_EQ(ParGet(testing::storedFolder(folderId).Params, QStringLiteral("root_script")), own);

    // The user toolbar is a single object without an index, so this flag alone tells whether the
    // import replaced it. The same walk now fixes it.
    gExchangeState.importToolbarDone = true;
    ieScriptWalk(QStringLiteral("restore_relations"));
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[0].Actions, fixed);
}

// Databases whose head had no list of global variables had every assigned variable global.
TEST_F(ScriptWalkTest, TheUpgradeOfAnOlderHeadMakesAssignedVariablesGlobalAndSaysSo)
{
    // Neither this parameter nor onevent2 below is among the places SetUp fills, so the test also
    // shows that the upgrade's walk reaches them.
    changeFolder(folderId, [](FolderInfo& folder) {
        ParSet(folder.Params, QStringLiteral("xcal_actdrag_s"), script({action(QStringLiteral("var_str"), QStringLiteral("Dropped"))}));
    });
    ParSet(formAt(0).Elements[1].Params, QStringLiteral("onevent2"), script({action(QStringLiteral("var_math"), QStringLiteral("rate"))}));
    // An empty list stands for the head of an older database, which had none.
    gDatabase.head.GlobalVarNames.clear();
    // Drops messages shown so far, so that the check at the end sees the upgrade's message alone.
    takeMessages();
    neUpgradeGlobalVars();
    EXPECT_TRUE(pvIsGlobalVar(QStringLiteral("dropped")));
    EXPECT_TRUE(pvIsGlobalVar(QStringLiteral("rate")));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2155, 0)});
}

TEST_F(ScriptWalkTest, ARefusedFolderSaveEndsTheWalkWithFalse)
{
    gExchangeState.scriptWalkText = logScript("refused");
    // Lets the file take no more data, so the folder's save fails. The limit ends with the test's
    // body, before TearDown closes the database.
    const testing::FileSizeLimit fullDisk(0);
    EXPECT_FALSE(ieScriptWalk(QStringLiteral("set_script"), folderKey()));
}

// A whole database, as an import step works on one.
class ScriptWalkStepTest : public testing::DatabaseFixture {
protected:
    // An import step works on a complete database file, so this fixture starts from a new database
    // instead of the bare folder tree.
    ScriptWalkStepTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
};

// The folders a walk saved inside an import step go back with everything else when the step
// ends without its commit (an error or a cancel after the walk).
TEST_F(ScriptWalkStepTest, AStepLeftWithoutCommitUndoesTheFoldersTheWalkSaved)
{
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Projects"));
    changeFolder(folder, [](FolderInfo& info) { ParSet(info.Params, QStringLiteral("root_script"), logScript("kept")); });
    ParSet(gDbHead.Params, QStringLiteral("notify_script"), logScript("kept"));
    // The notification script has been changed in memory alone until this point. It is saved
    // before the step begins so that both values are stored and can be returned to.
    ASSERT_TRUE(neSaveAll());
    {
        // The inner block sets the step's lifetime: leaving it without a commit is what undoes the
        // changes.
        ImportStep step;
        ASSERT_TRUE(step.begun());
        gExchangeState.scriptWalkText = logScript("half way");
        // With no key the walk writes to the folder and the head alike, so one call changes
        // something in the file and something in memory.
        EXPECT_TRUE(ieScriptWalk(QStringLiteral("set_script")));
        // Inside the step the folder already reads back changed, so the old value found afterwards
        // comes from the undo and not from a save that never happened.
        EXPECT_EQ(ParGet(testing::storedFolder(folder).Params, QStringLiteral("root_script")),
            gExchangeState.scriptWalkText);
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("notify_script")), gExchangeState.scriptWalkText);
    }
    // The head in memory must go back too, not just the file; otherwise a later save would store
    // the abandoned script.
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("notify_script")), logScript("kept"));
    EXPECT_EQ(ParGet(testing::storedFolder(folder).Params, QStringLiteral("root_script")), logScript("kept"));
}

} // namespace
} // namespace korva
