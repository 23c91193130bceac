// The Folder menu's commands and the special folders, each through its menu item: what it does
// on its main path, and that a refusal or a cancel leaves everything as it was.
#include "OpenWindowFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/FormMenus.h"
#include "options/AccessPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/PictureLibraries.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/InputBoxAnswers.h"
#include "support/StoredFolders.h"
#include "support/TextFormulaAnswers.h"

#include <QAction>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Types the text into the next input box and confirms it; a null text cancels the box.
void answerInput(const QString& text)
{
    // A null QString becomes nullopt and cancels the box, while an empty or blank text that is not
    // null is typed and confirmed. Callers therefore pass QString() for a cancel and a literal
    // such as three spaces for a confirmed but useless name.
    answerInputBox(text.isNull() ? std::nullopt : std::optional<QString>(text));
}

// Each test starts with the main folder holding Parent, Parent holding Shown, and Shown on view.
// The commands act on the folder on view, and the tests then read the stored folder back, so a
// change that only reached memory would not pass.
class FolderCommands : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        installOptionsDialogWindow();
        // Delete does nothing while this flag is false, so it is set before any command runs. The
        // test of missing rights switches it off itself.
        gProgram.mayEditFolders = true;
        parent = addFolder(mainFolderId, QStringLiteral("Parent"));
        // The root_colour_note parameter is a marker that no command here is meant to touch.
        // Finding "kept" in it later shows that saving access levels or cloning carried over the
        // settings it did not deal with.
        shown = addFolder(parent, QStringLiteral("Shown"), params({ { "root_colour_note", "kept" } }));
        show(shown);
    }
    void TearDown() override
    {
        // Takes away the handler that a test may have put in for the query editor, so it cannot
        // answer for the next test.
        setQueryEditorWindow({});
        // Problems noted by the test driver would otherwise go unseen, since the dialog handlers
        // run inside a command and not in the test's own body.
        EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
        OpenWindowFixture::TearDown();
    }

    // Tests call this again after changing the stored folder or the logged-in user, because the
    // commands work from the folder as it was last shown.
    static void show(int32_t folderId) { frSetRoot(folderId, 0, true); }
    // Results are checked straight after this call, so the answers for input boxes, questions and
    // dialogs have to be queued before it.
    static void choose(ui::Menu* item) { item->action()->trigger(); }
    // Messages are shown in boxes, so that a question can be answered Yes.
    static void showMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }

    // A second user in a group of that level, logged in.
    void loginUserOfLevel(int16_t level)
    {
        gDatabase.groups.push_back(GroupDef { 90, QStringLiteral("Staff"), level, {}, {} });
        // The count is kept beside the vector and does not follow it, so a pushed group needs it
        // set as well.
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        addUser(90, QStringLiteral("clerk"), 90);
        // loginAs takes a position in the user list, not a user id. The user just added is the
        // last one, hence gUserCount - 1.
        loginAs(gUserCount - 1);
    }

    // A saved query "Open orders" (id 12), which the query editor offers when a query folder is made.
    static void offerSavedQuery()
    {
        gDatabase.head.SavedQueries[0].Name = QStringLiteral("Open orders");
        gDatabase.head.SavedQueries[0].Id = 12;
        gDatabase.head.SavedQueryCount = 1;
        setQueryEditorWindow([](QueryEditorRequest& request) {
            request.defaultQueryId = 12;
            return false;
        });
    }

    int32_t parent = 0;
    int32_t shown = 0;
};

TEST_F(FolderCommands, AddFolderMakesItBesideTheShownFolder)
{
    answerInput(QStringLiteral("Sibling"));
    choose(form->mnuAddFolder(0));
    EXPECT_EQ(subFolderNames(parent), (QStringList { QStringLiteral("Shown"), QStringLiteral("Sibling") }));

    // Parent already holds Shown and Sibling at this point, so the cancelled box has to leave the
    // count at 2.
    answerInput(QString());
    choose(form->mnuAddFolder(0));
    EXPECT_EQ(storedFolder(parent).SubFolderCount, 2) << "a cancelled name makes nothing";
}

TEST_F(FolderCommands, FolderPopupAddsInsideTheShownFolder)
{
    // A hidden record type first: the pop-up's record items follow the Add menu's, not the forms.
    gDatabase.head.FormCount = 2;
    // The usable form is copied to place 1 before place 0 is overwritten; the other way round it
    // would be lost. Afterwards form 0 is the hidden type with id 20 and form 1 the original.
    formAt(1) = formAt(0);
    formAt(0) = FormDef {};
    formAt(0).Id = 20;
    formAt(0).Name = QStringLiteral("Hidden type");
    formAt(0).Hidden = 1;
    frBuildFormMenus();
    // Item 2 of the pop-up stands for item 0 of the Add menu's record items. With the hidden type
    // left out, that item belongs to form 1, so choosing pop-up item 2 has to make a record of
    // form 1 and not of form 0.
    form->mnuFolderAdd2.Load(2)->setCaption(form->mnuAddRec2(0)->Caption());

    answerInput(QStringLiteral("Inner"));
    choose(form->mnuFolderAdd2(0));
    EXPECT_EQ(subFolderNames(shown), QStringList { QStringLiteral("Inner") });

    // Puts Shown on view again, since the record goes into whichever folder is on view when the
    // item is chosen.
    show(shown);
    choose(form->mnuFolderAdd2(2));
    const FolderInfo folder = storedFolder(shown);
    // An ASSERT, because RecordIds[0] is read next and needs at least one record.
    ASSERT_EQ(folder.RecordCount, 1);
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(folder.RecordIds[0], record, true, false));
    EXPECT_EQ(record.FormId, formAt(1).Id);
}

TEST_F(FolderCommands, RenameStoresTheNameUnlessCancelledOrEmpty)
{
    answerInput(QStringLiteral("Renamed"));
    choose(form->mnuRootAct(1));
    EXPECT_EQ(storedFolder(shown).Name, QStringLiteral("Renamed"));
    // The null text cancels the box; the three spaces are confirmed but count as an empty name.
    // Both have to leave the name from the first, successful rename.
    for (const QString& answer : { QString(), QStringLiteral("   ") }) {
        answerInput(answer);
        choose(form->mnuRootAct(1));
        EXPECT_EQ(storedFolder(shown).Name, QStringLiteral("Renamed"));
    }
}

// A reader of level 1 gets a message naming the folder instead of an input box, so no answer is
// queued here.
TEST_F(FolderCommands, RenameNeedsTheRightToChangeTheFolder)
{
    loginUserOfLevel(1);
    show(shown);
    choose(form->mnuRootAct(1));
    EXPECT_EQ(storedFolder(shown).Name, QStringLiteral("Shown"));
    const QStringList messages = takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Shown")));
}

TEST_F(FolderCommands, AccessAndContentPropertiesNeedFullRights)
{
    loginUserOfLevel(2);
    // Content type 3 gives item 3 something to open: for a user with full rights it would put
    // "root_propc" into PopupClickTimerAct. An empty request below therefore shows a refusal and
    // not merely a folder without special content.
    changeFolder(shown,
        [](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_content_type"), QStringLiteral("3")); });
    show(shown);
    // Read after the folder was changed and shown again, so only the refused command could account
    // for a difference.
    const QString before = storedFolder(shown).Params;
    for (int16_t item : { 2, 3 }) {
        SCOPED_TRACE(item);
        choose(form->mnuRootAct(item));
        EXPECT_EQ(storedFolder(shown).Params, before);
        EXPECT_TRUE(form->PopupClickTimerAct.isEmpty());
        const QStringList messages = takeMessages();
        // Exactly one message is expected per item. The messages of item 2 have already been taken
        // when item 3 is tried, so each refusal is counted for itself.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], txGetText(2530, 2).replace(QStringLiteral("[*]"), QStringLiteral("Shown")));
    }
}

TEST_F(FolderCommands, AccessLevelsEditedFromTheMenuAreSavedAndGoverned)
{
    gDatabase.groups.push_back(GroupDef { 90, QStringLiteral("Staff"), 2, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(90, QStringLiteral("clerk"), 90);
    // The handler is queued now and runs while the menu command below has its dialog open. It
    // ticks the check box for rights of the folder's own, then Staff's write box, and confirms
    // with OK.
    ui::testing::answerNextModal([](QWidget* w) {
        auto& dialog = *qobject_cast<OptionsForm*>(w);
        AccessPage& page = *dialog.accessRights;
        EXPECT_EQ(dialog.Caption(), QStringLiteral("Shown"));
        EXPECT_EQ(dialog.MainTab->TabCount(), 2) << "a folder offers the hidden-for page";
        ui::testing::click(page.NoParentAccessCheck);
        // Staff's write box: the rows shown above it, each 300 twips high, below the heading.
        int shownAbove = 0;
        // Rows count from 1 below the heading. Hidden rows take no height, so only the shown ones
        // before Staff are counted. Were Staff missing, every shown row would be counted, the
        // click would land below the last one, and the check of "90!g" would fail.
        for (int row = 1; row < page.aGrid->recordRowCount() + 1; ++row)
            if (page.aGrid->cellText(row, 3) == QStringLiteral("Staff"))
                break;
            else if (!page.aGrid->rowHidden(row))
                ++shownAbove;
        // Grid measures are in twips, 15 to a pixel, so a row of 300 twips is 20 pixels high and
        // 10 more reach its middle. With a heading of 300 twips and two rows shown above, y is 20
        // + 40 + 10 = 70.
        ui::testing::click(page.aGrid->viewport(), QPoint(52, page.aGrid->headerHeight() / 15 + shownAbove * 20 + 10));
        ui::testing::click(dialog.OkButt);
    });
    choose(form->mnuRootAct(2));
    const FolderInfo saved = storedFolder(shown);
    // The check box is stored as "!c", the level of group 90 as "90!g" with 2 for writing, and the
    // owner mark as "!o". The marker parameter has to survive beside them.
    EXPECT_EQ(ParGet(saved.Params, QStringLiteral("!c")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(saved.Params, QStringLiteral("90!g")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(saved.Params, QStringLiteral("!o")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(saved.Params, QStringLiteral("root_colour_note")), QStringLiteral("kept"));
    loginAs(gUserCount - 1);
    EXPECT_EQ(qeFolderAccess(shown, -1, 0), 2) << "the clerk may read and write the folder";
}

TEST_F(FolderCommands, PropertiesAndSpecialContentOpenTheirPages)
{
    choose(form->mnuRootAct(4));
    // std::exchange empties the request as it reads it, so a later check cannot pass on a value
    // left by an earlier command.
    EXPECT_EQ(std::exchange(form->PopupClickTimerAct, QString()), QStringLiteral("root_prop"));

    // Item 3 asks for a different page depending on the content type: type 3 leads to "root_propc"
    // and type 2 to the query. The folder is shown again after each change so that the command
    // sees the new type.
    const struct {
        const char* type;
        const char* request;
    } cases[] = { { "3", "root_propc" }, { "2", "query" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        changeFolder(shown, [&](FolderInfo& f) {
            ParSet(f.Params, QStringLiteral("root_content_type"), QLatin1String(c.type));
        });
        show(shown);
        choose(form->mnuRootAct(3));
        EXPECT_EQ(std::exchange(form->PopupClickTimerAct, QString()), QLatin1String(c.request));
    }
}

TEST_F(FolderCommands, AccessCommandSavesTheFolderWithItsOwnerMark)
{
    // Makes sure the owner mark is absent beforehand; otherwise finding it afterwards would prove
    // nothing.
    ASSERT_TRUE(ParGet(storedFolder(shown).Params, QStringLiteral("!o")).isEmpty());
    ui::testing::answerNextModal([](QWidget* w) {
        auto& dialog = *qobject_cast<OptionsForm*>(w);
        // The box is ticked before Cancel so that there is an edit to throw away. The owner mark
        // is stored all the same, the ticked "!c" is not.
        ui::testing::click(dialog.accessRights->NoParentAccessCheck);
        ui::testing::click(dialog.CancelButt);
    });
    choose(form->mnuRootAct(2));
    EXPECT_EQ(ParGet(storedFolder(shown).Params, QStringLiteral("!o")), QStringLiteral("1")) << "also when cancelled";
    EXPECT_TRUE(ParGet(storedFolder(shown).Params, QStringLiteral("!c")).isEmpty());
}

TEST_F(FolderCommands, AccessLevelsThatCannotBeStoredAreTold)
{
    ui::testing::answerNextModal([](QWidget* w) {
        auto& dialog = *qobject_cast<OptionsForm*>(w);
        ui::testing::click(dialog.accessRights->NoParentAccessCheck);
        ui::testing::click(dialog.OkButt);
    });
    // Drops messages from the set-up, so that the single one counted below comes from the failed
    // save.
    takeMessages();
    {
        // The limit of 0 bytes lives only for this block. It covers the command's save and is gone
        // again before the stored folder is read.
        const FileSizeLimit fullDisk(0);
        choose(form->mnuRootAct(2));
    }
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
    EXPECT_TRUE(ParGet(storedFolder(shown).Params, QStringLiteral("!c")).isEmpty());
}

TEST_F(FolderCommands, ContentThatCannotBeStoredIsTold)
{
    // Content type 1 makes item 3 open the text editor, which is answered with a short page. The
    // failure then comes from storing that page.
    changeFolder(shown, [](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_content_type"), QStringLiteral("1")); });
    show(shown);
    answerTextFormula(QStringLiteral("<p>News</p>"));
    takeMessages();
    {
        const FileSizeLimit fullDisk(0);
        choose(form->mnuRootAct(3));
    }
    const QStringList messages = takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
}

TEST_F(FolderCommands, AShownFolderThatCannotBeStoredOnLeavingIsTold)
{
    // The shown folder holds changes such as a dragged record order until it is left.
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_colour_note"), QStringLiteral("changed"));
    takeMessages();
    {
        const FileSizeLimit fullDisk(0);
        show(parent);
    }
    const QStringList messages = takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
}

TEST_F(FolderCommands, CloneCopiesTheSettingsButNotTheContents)
{
    // The record and the sub-folder give Shown contents, without which the zero counts of the copy
    // would say nothing.
    addRecord(shown);
    addFolder(shown, QStringLiteral("Inner"));
    answerInput(QString());
    choose(form->mnuRootAct(6));
    EXPECT_EQ(storedFolder(parent).SubFolderCount, 1) << "cancelled";

    answerInput(QStringLiteral("Copy"));
    choose(form->mnuRootAct(6));
    const FolderInfo parentFolder = storedFolder(parent);
    ASSERT_EQ(parentFolder.SubFolderCount, 2);
    // The new folder is added at the end of the parent's list, so it stands at place 1 after
    // Shown. The ASSERT before it guards this index.
    const FolderInfo copy = storedFolder(parentFolder.SubFolderIds[1]);
    EXPECT_EQ(copy.Name, QStringLiteral("Copy"));
    EXPECT_EQ(ParGet(copy.Params, QStringLiteral("root_colour_note")), QStringLiteral("kept"));
    EXPECT_EQ(copy.RecordCount, 0);
    EXPECT_EQ(copy.SubFolderCount, 0);
    EXPECT_EQ(gDatabase.curFolder.Id, copy.Id) << "the copy is shown";
}

TEST_F(FolderCommands, DeleteMovesIntoTheRecycleBinAndDeletesForGoodFromInside)
{
    // From an ordinary folder the command only moves: Shown gets the bin as its parent and
    // disappears from Parent's list.
    choose(form->mnuRootAct(7));
    EXPECT_EQ(storedFolder(shown).ParentId, gDatabase.head.RecycleBinId);
    EXPECT_EQ(storedFolder(parent).SubFolderCount, 0);

    // Inside the bin it is deleted for good, after a question.
    showMessages();
    // Shown now lies in the bin. Showing it again makes the same menu item take the other path,
    // deletion for good.
    show(shown);
    QString question;
    answerMessage(&question, QMessageBox::No);
    choose(form->mnuRootAct(7));
    EXPECT_EQ(question, txGetText(520, 2).replace(QStringLiteral("[*]"), QStringLiteral("Shown")));
    EXPECT_EQ(storedFolder(gDatabase.head.RecycleBinId).SubFolderCount, 1) << "answered No";
    answerMessage(&question, QMessageBox::Yes);
    choose(form->mnuRootAct(7));
    EXPECT_EQ(storedFolder(gDatabase.head.RecycleBinId).SubFolderCount, 0);

    // The bin itself is never deleted: its Delete item is disabled (the tree's Delete key says why).
    show(gDatabase.head.RecycleBinId);
    EXPECT_FALSE(form->mnuRootAct(7)->Enabled());
    choose(form->mnuRootAct(7));
    EXPECT_TRUE(neIsFolder(gDatabase.head.RecycleBinId));
    EXPECT_EQ(gDatabase.curFolder.Id, gDatabase.head.RecycleBinId);
}

TEST_F(FolderCommands, DeleteWithoutTheRightToMoveFoldersChangesNothing)
{
    gProgram.rightEnabled[21] = 0;
    choose(form->mnuRootAct(7));
    EXPECT_EQ(storedFolder(shown).ParentId, parent);
    // Given back before mayEditFolders is switched off, so the second refusal can only come from
    // the flag. Either one missing is enough to stop the command.
    gProgram.rightEnabled[21] = 1;
    gProgram.mayEditFolders = false;
    choose(form->mnuRootAct(7));
    EXPECT_EQ(storedFolder(shown).ParentId, parent);
}

TEST_F(FolderCommands, EmptyingTheRecycleBinDeletesWhatItHolds)
{
    // One folder and one record, so that both kinds have to be gone after the Yes.
    addFolder(gDatabase.head.RecycleBinId, QStringLiteral("Old"));
    addRecord(gDatabase.head.RecycleBinId);
    show(gDatabase.head.RecycleBinId);
    showMessages();
    QString question;
    answerMessage(&question, QMessageBox::No);
    choose(form->mnuRootAct(8));
    EXPECT_EQ(storedFolder(gDatabase.head.RecycleBinId).SubFolderCount, 1) << "answered No";
    answerMessage(&question, QMessageBox::Yes);
    choose(form->mnuRootAct(8));
    EXPECT_EQ(question, txGetText(551, 0));
    const FolderInfo bin = storedFolder(gDatabase.head.RecycleBinId);
    EXPECT_EQ(bin.SubFolderCount, 0);
    EXPECT_EQ(bin.RecordCount, 0);
}

TEST_F(FolderCommands, LayoutItemsWriteTheLayoutAndKeepTheSplitForListOrFormOnly)
{
    // The steps build on each other. Item 1 stores layout 0 with split 1; items 4 and 5 change the
    // layout to 1 and 2 and must leave that split at 1. Items 2 and 0 then return to layout 0 and
    // write their own splits, 2 and 0.
    const struct {
        int16_t item;
        const char* layout;
        const char* split;
    } steps[] = { { 1, "0", "1" }, { 4, "1", "1" }, { 5, "2", "1" }, { 2, "0", "2" }, { 0, "0", "0" } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        choose(form->mnuFolderLayout2(step.item));
        const QString par = storedFolder(shown).Params;
        EXPECT_EQ(ParGet(par, QStringLiteral("root_layout")), QLatin1String(step.layout));
        EXPECT_EQ(ParGet(par, QStringLiteral("root_layout_split")), QLatin1String(step.split));
        EXPECT_TRUE(form->mnuFolderLayout2(step.item)->Checked());
    }
}

TEST_F(FolderCommands, SubFoldersSortByNameOrByNumber)
{
    // Names are compared as numbers when more than half of them are numbers: "10", "9", "100", "x"
    // has three of four and sorts to x, 9, 10, 100, with x in front. With two of four the order is
    // by text, so "10" comes before "9". Item 0 sorts upwards and item 1 downwards.
    const struct {
        const char* name;
        QStringList names;
        int16_t item;
        QStringList sorted;
    } cases[] = {
        { "A to Z ignoring case", { "beta", "Alpha", "gamma" }, 0, { "Alpha", "beta", "gamma" } },
        { "Z to A", { "beta", "Alpha", "gamma" }, 1, { "gamma", "beta", "Alpha" } },
        { "mostly numbers", { "10", "9", "100", "x" }, 0, { "x", "9", "10", "100" } },
        { "numbers", { "10", "9", "100" }, 0, { "9", "10", "100" } },
        { "only half numbers, as text", { "10", "9", "b", "a" }, 0, { "10", "9", "a", "b" } },
        { "one sub-folder", { "b" }, 1, { "b" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a folder of its own, so the sub-folders of one case do not mix with the
        // next, although the holders share a name.
        const int32_t folder = addFolder(mainFolderId, QStringLiteral("Holder"));
        for (const QString& name : c.names)
            addFolder(folder, name);
        show(folder);
        choose(form->mnuSubRootSort(c.item));
        EXPECT_EQ(subFolderNames(folder), c.sorted);
    }
}

TEST_F(FolderCommands, SortingSubFoldersReordersTheirNodesOnlyWhenTheTreeShowsThem)
{
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Holder"));
    for (const char* name : { "c", "a", "b" })
        addFolder(folder, QLatin1String(name));
    lstUpdateList();
    show(folder);
    // Reads the keys of the node's children in the order the tree has them. A folder without a
    // node gives an empty list.
    const auto childKeys = [&] {
        QStringList keys;
        const QTreeWidgetItem* node = form->MainList->Node(folderNodeKey(folder));
        for (int i = 0; node && i < node->childCount(); ++i)
            keys << ui::TreeView::NodeKey(node->child(i));
        return keys;
    };
    ASSERT_EQ(childKeys(), QStringList { placeholderNodeKey(folder) }) << "never opened";
    choose(form->mnuSubRootSort(0));
    EXPECT_EQ(subFolderNames(folder), (QStringList { "a", "b", "c" }));
    EXPECT_EQ(childKeys(), QStringList { placeholderNodeKey(folder) }) << "the tree is left as it was";

    // Opening the folder replaces the placeholder by real nodes. From here on a sort has to move
    // them along with the stored order.
    qeTreeExpandFolder(folder);
    choose(form->mnuSubRootSort(1));
    const FolderInfo sorted = storedFolder(folder);
    QStringList expected;
    for (int32_t i = 0; i < sorted.SubFolderCount; ++i)
        expected << folderNodeKey(sorted.SubFolderIds[size_t(i)]);
    EXPECT_EQ(subFolderNames(folder), (QStringList { "c", "b", "a" }));
    EXPECT_EQ(childKeys(), expected);
}

TEST_F(FolderCommands, RenamingRefreshesTheTreeNodeAndTheInformationBar)
{
    // The tree is filled and opened down to Shown first, so that there is a node whose text can be
    // compared.
    lstUpdateList();
    show(shown);
    ASSERT_TRUE(qeTreeShowFolder(shown));
    answerInput(QStringLiteral("Renamed"));
    choose(form->mnuRootAct(1));
    EXPECT_EQ(form->MainList->Node(folderNodeKey(shown))->text(0), QStringLiteral("Renamed"));
    EXPECT_EQ(gDatabase.curFolder.Name, QStringLiteral("Renamed"));
}

TEST_F(FolderCommands, SpecialFoldersAreForAdministratorsOnly)
{
    loginUserOfLevel(2);
    const int32_t before = storedFolder(parent).SubFolderCount;
    // All four items are tried. None may add a folder beside Shown, and every message that comes
    // has to be the one text about administrators.
    for (int16_t item = 0; item <= 3; ++item)
        choose(form->mnuSpecFolder(item));
    EXPECT_EQ(storedFolder(parent).SubFolderCount, before);
    const QStringList messages = takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    for (const QString& message : messages)
        EXPECT_EQ(message.toStdString(), txGetText(2548, 0).toStdString());
}

TEST_F(FolderCommands, SpecialFolderDialogsLeftWithoutAChoiceMakeNothing)
{
    // The text editor answers an empty page, the list of the chart's first record source and
    // the list of the calendar's record sources no choice, and the query editor no query.
    setQueryEditorWindow([](QueryEditorRequest&) { return false; });
    answerTextFormula(QString());
    // The two handlers are used up in the order they are queued, one per dialog. The chart's list
    // has to come before the calendar's when the loop below goes through the items.
    ui::testing::answerNextModal([](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr) << "the list of the chart's record sources";
        ui::testing::click(picker->CancelButt);
    });
    ui::testing::answerNextModal([](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr) << "the calendar's list of record sources";
        ui::testing::click(picker->CancelButt);
    });
    for (int16_t item = 0; item <= 3; ++item)
        choose(form->mnuSpecFolder(item));
    EXPECT_EQ(storedFolder(parent).SubFolderCount, 1);
}

TEST_F(FolderCommands, QueryFolderIsMadeBesideTheShownFolderWithTheDefaultIcons)
{
    offerSavedQuery();
    // Making the first special folder adds all four default icons, though the query folder uses
    // just one. The count is taken beforehand to measure that.
    const int32_t icons = gDatabase.head.IconCount;
    choose(form->mnuSpecFolder(3));
    const FolderInfo parentFolder = storedFolder(parent);
    ASSERT_EQ(parentFolder.SubFolderCount, 2);
    const FolderInfo made = storedFolder(parentFolder.SubFolderIds[1]);
    EXPECT_EQ(made.Name, QStringLiteral("Open orders"));
    EXPECT_EQ(made.IconKey, QStringLiteral("<ico>query"));
    EXPECT_EQ(ParGet(made.Params, QStringLiteral("root_content_type")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(made.Params, QStringLiteral("root_query")), QStringLiteral("12"));
    EXPECT_EQ(gDatabase.curFolder.Id, made.Id);
    EXPECT_EQ(gDatabase.head.IconCount, icons + 4);
    for (const char* key : { "<ico>chart", "<ico>calendar", "<ico>html", "<ico>query" })
        EXPECT_TRUE(suIconExists(QLatin1String(key))) << key;

    // The new query folder is on view now, so Shown is put back before a second one is made beside
    // it.
    show(shown);
    choose(form->mnuSpecFolder(3));
    EXPECT_EQ(storedFolder(parent).SubFolderCount, 3);
    EXPECT_EQ(gDatabase.head.IconCount, icons + 4) << "the default icons are added once";
}

TEST_F(FolderCommands, ADatabaseWithSomeDefaultIconsGetsTheOthersAndTheTreeShowsThem)
{
    // One of the four icons is there already, so only three may be added: the count rises by 3,
    // not 4.
    ASSERT_TRUE(neAddIcon(gProgram.appPath + QStringLiteral("icons/default/chart.png"), QStringLiteral("<ico>chart")));
    const int32_t icons = gDatabase.head.IconCount;
    offerSavedQuery();
    choose(form->mnuSpecFolder(3));
    EXPECT_EQ(gDatabase.head.IconCount, icons + 3);
    for (const char* key : { "<ico>calendar", "<ico>html", "<ico>query" })
        EXPECT_TRUE(suIconExists(QLatin1String(key))) << key;
    const QTreeWidgetItem* node = form->MainList->Node(folderNodeKey(gDatabase.curFolder.Id));
    ASSERT_NE(node, nullptr);
    // Both pictures are brought to 16 by 16 and to the same pixel format, then compared at their
    // centre. The local name hides the fixture's folder id within this test.
    const QImage shown = node->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = QImage(gProgram.appPath + QStringLiteral("icons/default/query.png"))
                                .scaled(16, 16)
                                .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown.pixel(8, 8), expected.pixel(8, 8));
}

} // namespace
