// The folder tree of the main window as the user works it: pressing and browsing folders,
// expanding nodes, dragging folders and records onto folders, the Delete key, F2 and the
// Folder menu popped up over a node; the tree's expansion kept with the database.
#include "OpenWindowFixture.h"
#include "support/QStringPrinting.h"

#include "actions/ExpandedFolders.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/WorkModeState.h"
#include "dbprops/DBProps.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "folderview/FolderNodeSelect.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "mainwindow/FolderTreeDrag.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordDrops.h"
#include "mainwindow/ScriptRequestTick.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/HeadStream.h"
#include "store/NetMode.h"
#include "store/RecordLookup.h"
#include "store/UsersGroups.h"
#include "support/RecordGridRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// KORVA_SCREENSHOT_DIR has to be a macro that expands to a string literal, because QStringLiteral
// builds its text at compile time and does not take a run-time pointer.
const QString treeShotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);

// Reads the folder through neLoadRoot instead of walking tree nodes, so the answer does not depend
// on which nodes are expanded. Only the first SubFolderCount entries of SubFolderIds are returned;
// anything behind them is not part of the list. The order is kept, since the drop tests compare
// positions.
std::vector<int32_t> subFolders(int32_t folderId)
{
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    return { folder.SubFolderIds.begin(), folder.SubFolderIds.begin() + folder.SubFolderCount };
}

// The payload names no folder, only the fixed text "MainList". Which folder moves is decided by
// the press that came before, so a test has to press and move on the folder first and then hand
// this data to drop or dragOver.
std::unique_ptr<QMimeData> folderDrag()
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(folderDragMimeType), "MainList");
    return data;
}

// Main folder: Alpha (with Alpha 1 and Alpha 2, Alpha 1 holding Deep), Beta, Gamma and the
// new database's own folders; the tree built as after opening, the window shown. The timers
// are stopped so that each test runs their ticks itself.
class FolderTree : public OpenWindowFixture {
protected:
    // The folders are stored first, then lstUpdateList builds the tree from them, then Beta is
    // shown and its node selected. A test that adds folders later has to call lstUpdateList again
    // before it can ask for their nodes.
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        // The order of adding matters to the tests: Beta and Gamma follow Alpha, so two presses of
        // the Down key from a closed Alpha reach Gamma, and Gamma is the last sub-folder of the
        // main folder, which the Delete tests check with back().
        alpha = addFolder(mainFolderId, QStringLiteral("Alpha"));
        alpha1 = addFolder(alpha, QStringLiteral("Alpha 1"));
        alpha2 = addFolder(alpha, QStringLiteral("Alpha 2"));
        deep = addFolder(alpha1, QStringLiteral("Deep"));
        beta = addFolder(mainFolderId, QStringLiteral("Beta"));
        gamma = addFolder(mainFolderId, QStringLiteral("Gamma"));
        tree = form->MainList;
        // With the timers stopped, no tick can slip in between two steps of a test, so a count
        // such as "seven ticks, then one more" is exact.
        form->animTimer->setEnabled(false);
        form->pvTimer->setEnabled(false);
        form->show();
        lstUpdateList();
        // Beta is the shown folder at the start of each test. Pressing Gamma or Alpha is therefore
        // a real change, and a drop that does nothing must leave the highlight on Beta.
        frSetRoot(beta, -1, false);
        frSelectFolderNode();
        driver::runEvents();
        // Empties the collected messages, so that a test comparing takeMessages() with an exact
        // list sees only its own.
        takeMessages();
    }
    void TearDown() override
    {
        form->animTimer->setEnabled(true);
        form->pvTimer->setEnabled(true);
        OpenWindowFixture::TearDown();
    }

    // Null while the folder's node has not been loaded: Alpha 1 has none until Alpha is expanded.
    // The two point helpers below need an existing node, so expand its parents before using them.
    QTreeWidgetItem* node(int32_t folderId) const { return tree->Node(folderNodeKey(folderId)); }
    // A point on the node's text, in the tree's pixels.
    QPoint onLabel(int32_t folderId) const
    {
        // visualItemRect answers in the viewport's coordinates, while the driver is given the tree
        // itself as its target, so the point is mapped from one to the other.
        const QRect row = tree->visualItemRect(node(folderId));
        return tree->viewport()->mapTo(tree, QPoint(row.left() + 12, row.center().y()));
    }
    // A point in the node's row beside its text, dy pixels from the row's middle.
    QPoint besideLabel(int32_t folderId, int dy = 0) const
    {
        // The point lies 6 pixels inside the viewport's right edge, which is past the text only
        // while folder names are short. A negative dy goes up from the row's middle, a positive
        // one down.
        const QRect row = tree->visualItemRect(node(folderId));
        return tree->viewport()->mapTo(tree, QPoint(tree->viewport()->width() - 6, row.center().y() + dy));
    }
    // Emits the timer's signal by hand, so it works although the timer is disabled and no real
    // time has to pass.
    void tickAnimation(int times)
    {
        for (int i = 0; i < times; ++i)
            Q_EMIT form->animTimer->Tick();
    }
    // Presses the folder and moves the pointer down by dy pixels with the button held.
    void pressAndMove(int32_t folderId, int dy)
    {
        // The button is still held when this returns. The caller ends the gesture with a drop or a
        // mouseUp.
        const QPoint at = onLabel(folderId);
        driver::mouseDown(tree, at);
        driver::mouseMoveTo(tree, at + QPoint(0, dy));
    }

    int32_t alpha = 0, alpha1 = 0, alpha2 = 0, deep = 0, beta = 0, gamma = 0;
    ui::TreeView* tree = nullptr;
};

// No tick is run here, so the folder must be shown by the press itself, before the button is
// released, and not by the delay that browsing with the keys goes through.
TEST_F(FolderTree, PressingAFolderShowsItAtOnce)
{
    driver::mouseDown(tree, onLabel(gamma));
    EXPECT_EQ(gDatabase.curFolder.Id, gamma);
    EXPECT_EQ(tree->SelectedItem(), node(gamma));
    driver::mouseUp(tree, onLabel(gamma));
    EXPECT_EQ(tree->DropHighlight(), node(gamma));
    // The same 8 that the next test counts off in ticks: after seven the old folder is still
    // shown, and the eighth shows the new one.
    EXPECT_EQ(form->TreeSelectDelay, 8);
}

TEST_F(FolderTree, BrowsingWithTheKeysShowsOnlyTheLastFolderAfterTheDelay)
{
    driver::click(tree, onLabel(alpha));
    // Lets the delay left over from the click run out, so the ticks counted below belong to the
    // key presses alone.
    tickAnimation(8);
    ASSERT_EQ(gDatabase.curFolder.Id, alpha);
    // Alpha is closed: down goes to Beta, then Gamma.
    driver::press(tree, Qt::Key_Down);
    driver::press(tree, Qt::Key_Down);
    // Both keys were pressed before any tick. After seven ticks Alpha is still shown, and the
    // eighth goes straight to Gamma, so Beta is passed over without being loaded on the way.
    tickAnimation(7);
    EXPECT_EQ(gDatabase.curFolder.Id, alpha);
    tickAnimation(1);
    EXPECT_EQ(gDatabase.curFolder.Id, gamma);
}

TEST_F(FolderTree, ExpandingANodeLoadsItsSubFoldersOnce)
{
    // A closed node whose sub-folders are not loaded yet holds a placeholder child. The first
    // expansion removes it and puts the real nodes in its place.
    ASSERT_NE(tree->Node(placeholderNodeKey(alpha)), nullptr);
    EXPECT_EQ(node(alpha1), nullptr);
    node(alpha)->setExpanded(true);
    EXPECT_EQ(tree->Node(placeholderNodeKey(alpha)), nullptr);
    ASSERT_NE(node(alpha1), nullptr);
    EXPECT_NE(node(alpha2), nullptr);
    // Deep waits behind Alpha 1's own placeholder.
    EXPECT_EQ(node(deep), nullptr);
    EXPECT_NE(tree->Node(placeholderNodeKey(alpha1)), nullptr);
    // Closing and opening again must not load a second time: Alpha keeps its 2 children, where a
    // repeated load would add Alpha 1 and Alpha 2 once more.
    node(alpha)->setExpanded(false);
    node(alpha)->setExpanded(true);
    EXPECT_EQ(node(alpha)->childCount(), 2);
    node(alpha1)->setExpanded(true);
    driver::runEvents();
    driver::screenshot(form, treeShotDir + QStringLiteral("/expanded_tree.png"));
}

TEST_F(FolderTree, AFolderDraggedOntoAnotherGoesInAsItsLastSubFolder)
{
    // 77 is only a marker. Starting a drag resets TreeDropFolderId to 0, so a 77 that survives the
    // gesture means that no drag started; the tests below rely on the same trick.
    form->TreeDropFolderId = 77;
    pressAndMove(gamma, 4); // 60 twips
    EXPECT_EQ(gDatabase.curFolder.Id, gamma);
    EXPECT_EQ(form->TreeDropFolderId, 0); // the drag started
    const auto data = folderDrag();
    driver::drop(tree, onLabel(alpha), *data);
    EXPECT_EQ(subFolders(alpha), (std::vector<int32_t> { alpha1, alpha2, gamma }));
    EXPECT_FALSE(form->LinePic->isVisible());
    // The moved folder is shown and marked where it now is.
    EXPECT_EQ(gDatabase.curFolder.Id, gamma);
}

// Each case stays just short of a drag: 3 pixels up or down, where the test above starts one with
// 4, or 40 pixels sideways with no vertical movement at all. Releasing the button at the end keeps
// one case from running into the next.
TEST_F(FolderTree, SmallOrSidewaysMovesStartNoDrag)
{
    const struct {
        const char* name;
        QPoint move;
    } cases[] = { { "50 twips down", { 0, 3 } }, { "sideways", { 40, 0 } }, { "50 twips up", { 0, -3 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->TreeDropFolderId = 77;
        const QPoint at = onLabel(gamma);
        driver::mouseDown(tree, at);
        driver::mouseMoveTo(tree, at + c.move);
        driver::mouseUp(tree, at + c.move);
        EXPECT_EQ(form->TreeDropFolderId, 77);
    }
}

TEST_F(FolderTree, NoDragWithoutTheRightOrWithALockedTree)
{
    // Each pass takes away exactly one of the two conditions: first the right is 0 while the tree
    // may be edited, then the right is 1 while the tree is locked. This shows that either one
    // alone stops the drag, though 6 pixels would otherwise be enough.
    for (const bool rightMissing : { true, false }) {
        SCOPED_TRACE(rightMissing ? "no right 21" : "tree locked");
        gProgram.rightEnabled[size_t(rightMoveFolders)] = rightMissing ? 0 : 1;
        gProgram.mayEditFolders = rightMissing;
        form->TreeDropFolderId = 77;
        pressAndMove(gamma, 6);
        driver::mouseUp(tree, onLabel(gamma));
        EXPECT_EQ(form->TreeDropFolderId, 77);
    }
}

TEST_F(FolderTree, BesideANodeTheLineShowsWhereTheFolderGoesAmongItsSiblings)
{
    const std::vector<int32_t> before = subFolders(mainFolderId);
    // For a missing id this gives the list's length. If Beta were last of 6 and Gamma had
    // vanished, 5 + 1 would equal 6 and the "right after Beta" check would pass, so the size
    // comparison at the end is needed as well.
    const auto indexOf = [](const std::vector<int32_t>& list, int32_t id) {
        return std::find(list.begin(), list.end(), id) - list.begin();
    };
    // Gamma dragged to the upper half of Alpha's row goes before Alpha.
    pressAndMove(gamma, 5);
    const auto data = folderDrag();
    const int rowHeight = tree->visualItemRect(node(alpha)).height();
    // Two pixels inside the row's upper edge: for a row 20 pixels high the offset is -10 + 2 = -8
    // from the middle. The later drop on Beta uses the mirrored offset, +8, for the lower half.
    driver::dragOver(tree, besideLabel(alpha, -rowHeight / 2 + 2), *data);
    EXPECT_EQ(tree->DropHighlight(), nullptr);
    EXPECT_TRUE(form->LinePic->isVisible());
    EXPECT_EQ(form->TreeDropFolderId, alpha);
    // 1 means the folder goes before the node under the pointer, -1 further down means after it.
    EXPECT_EQ(form->TreeDropSide, 1);
    EXPECT_GT(form->LinePic->Width(), 0);
    driver::screenshot(form, treeShotDir + QStringLiteral("/tree_insertion_line.png"));
    driver::drop(tree, besideLabel(alpha, -rowHeight / 2 + 2), *data);
    EXPECT_FALSE(form->LinePic->isVisible());
    std::vector<int32_t> after = subFolders(mainFolderId);
    EXPECT_EQ(indexOf(after, gamma) + 1, indexOf(after, alpha));

    // The lower half of Beta's row puts it right after Beta.
    pressAndMove(gamma, 5);
    driver::drop(tree, besideLabel(beta, rowHeight / 2 - 2), *data);
    EXPECT_EQ(form->TreeDropSide, -1);
    after = subFolders(mainFolderId);
    EXPECT_EQ(indexOf(after, beta) + 1, indexOf(after, gamma));
    // The folder was moved, not copied or lost: the main folder has as many sub-folders as before
    // the two drags.
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(FolderTree, DroppingAFolderOnItselfOrItsOwnParentChangesNothing)
{
    // Alpha 1 has no node to press until its parent has been expanded.
    node(alpha)->setExpanded(true);
    driver::mouseDown(tree, onLabel(alpha1));
    driver::mouseMoveTo(tree, onLabel(alpha1) + QPoint(0, 5));
    const auto data = folderDrag();
    const std::vector<int32_t> order = subFolders(alpha);
    driver::drop(tree, onLabel(alpha1), *data);
    driver::drop(tree, onLabel(alpha), *data);
    EXPECT_EQ(subFolders(alpha), order);
    EXPECT_TRUE(takeMessages().isEmpty());
}

// Alpha 1 lies inside Alpha, so accepting the drop would make Alpha its own descendant and cut the
// branch off from the main folder. Both levels are checked afterwards: Alpha 1 still holds just
// Deep, and Alpha its two sub-folders.
TEST_F(FolderTree, AFolderDroppedInsideItselfIsRefusedWithAMessage)
{
    node(alpha)->setExpanded(true);
    pressAndMove(alpha, 5);
    const auto data = folderDrag();
    driver::drop(tree, onLabel(alpha1), *data);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(610, 0) });
    EXPECT_EQ(subFolders(alpha1), std::vector<int32_t> { deep });
    EXPECT_EQ(subFolders(alpha), (std::vector<int32_t> { alpha1, alpha2 }));
    // The marks are back on the shown folder.
    EXPECT_EQ(tree->DropHighlight(), node(alpha));
}

TEST_F(FolderTree, RecordsDraggedFromTheGridMoveToTheFolderDroppedOn)
{
    const int32_t first = addListedRecordOfForm(beta, 1, {});
    const int32_t second = addListedRecordOfForm(beta, 1, {});
    const int32_t blocked
        = addFolder(mainFolderId, QStringLiteral("Closed"), params({ { "root_block_drag", "1" } }));
    // The records and the folder "Closed" were added after SetUp had built the tree and shown
    // Beta. Without this rebuild "Closed" would have no node to drop on.
    lstUpdateList();
    frSetRoot(beta, -1, false);
    frSelectFolderNode();
    driver::runEvents();
    selectRecords({ first, second });
    const std::unique_ptr<QMimeData> records(recordListData());

    // Between two nodes nothing moves; onto a folder that refuses drags neither.
    driver::drop(tree, besideLabel(alpha), *records);
    driver::drop(tree, onLabel(blocked), *records);
    // Two drops but a single message: the one beside Alpha is ignored silently, and only the
    // folder with root_block_drag set explains its refusal.
    EXPECT_EQ(takeMessages(), QStringList { txGetText(3960, 0) });
    FolderInfo target;
    neLoadRoot(blocked, target, true);
    EXPECT_EQ(target.RecordCount, 0);

    driver::drop(tree, onLabel(gamma), *records);
    neLoadRoot(gamma, target, true);
    EXPECT_EQ(target.RecordCount, 2);
    neLoadRoot(beta, target, true);
    // Beta must be empty as well as Gamma full; otherwise the records would have been copied
    // instead of moved.
    EXPECT_EQ(target.RecordCount, 0);
}

TEST_F(FolderTree, RecordsReachTheRecycleBinByDraggingOnlyForAUserWhoMayDelete)
{
    // A user without either delete right cannot delete by dragging either.
    const int32_t record = addListedRecordOfForm(beta, 1, {});
    lstUpdateList();
    frSetRoot(beta, -1, false);
    frSelectFolderNode();
    driver::runEvents();
    const std::unique_ptr<QMimeData> records(recordListData());
    // Loads the bin anew on each call, so the count taken after a drop is not a stale one.
    const auto binCount = [] {
        FolderInfo bin;
        neLoadRoot(gDatabase.head.RecycleBinId, bin, true);
        return bin.RecordCount;
    };

    // Both rights are taken away first and only 29 is given back below, which shows that either
    // the refusal needs both to be missing or, put the other way, that 29 is enough without 28.
    gProgram.rightEnabled[28] = 0;
    gProgram.rightEnabled[29] = 0;
    selectRecords({ record });
    driver::drop(tree, onLabel(gDatabase.head.RecycleBinId), *records);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(3960, 1) });
    EXPECT_EQ(binCount(), 0);

    gProgram.rightEnabled[29] = 1; // the Delete key alone is a way to delete
    selectRecords({ record });
    driver::drop(tree, onLabel(gDatabase.head.RecycleBinId), *records);
    EXPECT_EQ(binCount(), 1);
}

TEST_F(FolderTree, AnEmptyTextDroppedDoesNothing)
{
    QMimeData empty;
    empty.setText(QString());
    driver::drop(tree, onLabel(gamma), empty);
    EXPECT_TRUE(takeMessages().isEmpty());
    // Beta is the shown folder from SetUp, so the highlight has gone back there and does not stay
    // on Gamma, where the pointer was.
    EXPECT_EQ(tree->DropHighlight(), node(beta));
}

TEST_F(FolderTree, DeleteMovesTheShownFolderIntoTheRecycleBin)
{
    driver::mouseDown(tree, onLabel(gamma));
    // 46 is the virtual key code of Delete. The key acts on the shown folder, which the press just
    // made Gamma. It is appended as the bin's last sub-folder, and no question is asked for this
    // first step.
    driver::pressVk(tree, 46);
    EXPECT_EQ(subFolders(gDatabase.head.RecycleBinId).back(), gamma);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(FolderTree, DeleteWithoutTheRightOrWithALockedTreeDoesNothing)
{
    driver::mouseDown(tree, onLabel(gamma));
    // As with dragging, each pass removes one condition only. Gamma being still the last
    // sub-folder of the main folder proves that it neither left nor changed its place.
    for (const bool rightMissing : { true, false }) {
        gProgram.rightEnabled[size_t(rightMoveFolders)] = rightMissing ? 0 : 1;
        gProgram.mayEditFolders = rightMissing;
        driver::pressVk(tree, 46);
        EXPECT_EQ(subFolders(mainFolderId).back(), gamma);
    }
}

TEST_F(FolderTree, DeleteInTheRecycleBin)
{
    // The bin itself is the shown folder here, and deleting it is answered with a message.
    frSetRoot(gDatabase.head.RecycleBinId, -1, false);
    driver::pressVk(tree, 46);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(520, 0) });

    // A folder inside the bin goes for good once the user answers Yes.
    driver::mouseDown(tree, onLabel(gamma));
    driver::pressVk(tree, 46);
    ASSERT_EQ(subFolders(gDatabase.head.RecycleBinId).back(), gamma);
    // Shows Gamma explicitly at its new place in the bin, because the next Delete again works on
    // whatever folder is shown.
    frSetRoot(gamma, -1, false);
    driver::pressVk(tree, 46); // the question answered No
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(520, 2), QStringLiteral("Gamma")) });
    EXPECT_TRUE(neIsFolder(gamma));
    // Up to here the question was only recorded as a message and counted as No. With "nomessages"
    // set to 0 it comes up as a real box, which the handler below can answer.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    // Has to be registered before the key is pressed: the box is modal, so pressVk does not return
    // until it has been answered.
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("Yes")); });
    driver::pressVk(tree, 46);
    EXPECT_FALSE(neIsFolder(gamma));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(FolderTree, ADeleteTheNetworkGuardRefusesLeavesTheFocusWhereItWas)
{
    // Gamma first goes into the bin, because only deleting it there would remove it for good, and
    // that is the step refused below.
    driver::mouseDown(tree, onLabel(gamma));
    driver::pressVk(tree, 46);
    ASSERT_EQ(subFolders(gDatabase.head.RecycleBinId).back(), gamma);
    frSetRoot(gamma, -1, false);
    // Lives on the stack although the form is its parent. It is destroyed at the end of the test,
    // while the form still exists, and a QWidget then takes itself out of its parent.
    QLineEdit elsewhere(form);
    elsewhere.show();
    form->activateWindow();
    elsewhere.setFocus();
    driver::runEvents();
    QWidget* const focused = QApplication::focusWidget();
    ASSERT_EQ(focused, &elsewhere);
    // A global that would leak into later tests, so it is set for this one key only and put back
    // before anything is checked.
    gNetMode = 1;
    int16_t deleteKey = 46; // the key's release as the tree reports it (the driver's keys focus the tree)
    Q_EMIT tree->events()->KeyUp(deleteKey, 0);
    driver::runEvents();
    gNetMode = 0;
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1850, 2) });
    EXPECT_TRUE(neIsFolder(gamma));
    EXPECT_NE(QApplication::focusWidget(), tree);
}

TEST_F(FolderTree, F2RenamesTheShownFolderInPlace)
{
    driver::mouseDown(tree, onLabel(gamma));
    driver::mouseUp(tree, onLabel(gamma));
    driver::pressVk(tree, 113);
    // The in-place editor is not reached through the tree's interface but found as the widget that
    // took the focus. If F2 opened nothing, the tree would still have the focus and the test stops
    // here.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, tree);
    // Selects the old name, so that typing replaces it instead of adding to it.
    driver::press(editor, Qt::Key_A, Qt::ControlModifier);
    driver::type(editor, QStringLiteral("Omega"));
    driver::press(editor, Qt::Key_Return);
    EXPECT_EQ(gDatabase.curFolder.Name, QStringLiteral("Omega"));
    EXPECT_EQ(node(gamma)->text(0), QStringLiteral("Omega"));
}

TEST_F(FolderTree, TheRightButtonPopsUpTheFolderMenuWithItsAddSubMenu)
{
    form->mnuAdd->setVisible(true);
    // What the pop-up shows, read while it is up.
    bool addShown = false;
    QStringList addItems;
    // The flags have to be read at this moment, because the Add entries are hidden again once the
    // pop-up has closed, as the checks further down show.
    QObject::connect(form->mnuFolder->menu(), &QMenu::aboutToShow, form, [&] {
        addShown = form->mnuFolderAdd->Visible() && form->mnuFolderAddLine->Visible();
        for (const ui::Menu* item : form->mnuFolderAdd2.members())
            if (item->Visible())
                addItems << item->Caption();
    });
    driver::answerNextPopup(QString());
    driver::mouseDown(tree, onLabel(gamma), Qt::RightButton);
    EXPECT_EQ(gDatabase.curFolder.Id, gamma);
    driver::mouseUp(tree, onLabel(gamma), Qt::RightButton);
    EXPECT_EQ(driver::takeProblems(), QStringList());
    EXPECT_TRUE(addShown);
    // The folder item, a separator, then the Add menu's record types as the form menus made them.
    QStringList expected { form->mnuAddFolder(0)->Caption(), QStringLiteral("-") };
    // The record types are looked up by object name, counting from 0, and the list ends at the
    // first index that is missing or hidden.
    for (int i = 0;; ++i) {
        const auto* recordType = form->mnuAdd->findChild<ui::Menu*>(QStringLiteral("mnuAddRec2(%1)").arg(i));
        if (!recordType || !recordType->Visible())
            break;
        expected << recordType->Caption();
    }
    EXPECT_EQ(addItems, expected);
    // The menu bar's Folder menu never shows the Add sub-menu.
    EXPECT_FALSE(form->mnuFolderAdd->Visible());
    EXPECT_FALSE(form->mnuFolderAddLine->Visible());

    // A user who may only read the folder is offered nothing to add into it.
    gDatabase.groups.push_back(GroupDef { 90, QStringLiteral("Readers"), 1, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(90, QStringLiteral("reader"), 90);
    // loginAs takes an index into the users, not an id, and the user just added is the last one.
    loginAs(gUserCount - 1);
    // Set to true on purpose: only the aboutToShow handler can turn it to false, so the check
    // below also proves that the menu did open for the reader.
    addShown = true;
    addItems.clear();
    driver::answerNextPopup(QString());
    driver::mouseDown(tree, onLabel(gamma), Qt::RightButton);
    driver::mouseUp(tree, onLabel(gamma), Qt::RightButton);
    EXPECT_EQ(driver::takeProblems(), QStringList());
    EXPECT_FALSE(addShown);

    // Without the Folder menu's right nothing pops up.
    gProgram.rightEnabled[10] = 0;
    driver::mouseDown(tree, onLabel(beta), Qt::RightButton);
    driver::mouseUp(tree, onLabel(beta), Qt::RightButton);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(FolderTree, TheExpandedNodesComeBackWhenTheDatabaseOpensAgain)
{
    node(alpha)->setExpanded(true);
    node(alpha1)->setExpanded(true);
    // Saving the head is what gathers the expanded nodes; the count of 2 stands for Alpha and
    // Alpha 1.
    ASSERT_TRUE(neSaveHead(gDbHead));
    EXPECT_EQ(gDbHead.ExpandedFolderCount, 2);
    ASSERT_TRUE(reopen(path));
    // Deep gets a node only when both Alpha and Alpha 1 have been expanded again and loaded, so
    // its presence alone shows that the whole chain came back.
    ASSERT_NE(node(deep), nullptr);
    EXPECT_TRUE(node(alpha)->isExpanded());
    EXPECT_TRUE(node(alpha1)->isExpanded());
    EXPECT_FALSE(node(beta)->isExpanded());
}

TEST_F(FolderTree, AtMost32ExpandedNodesAreRemembered)
{
    std::vector<int32_t> parents;
    for (int i = 0; i < 40; ++i) {
        const int32_t parent = addFolder(mainFolderId, QStringLiteral("P%1").arg(i));
        // The child makes the parent expandable; without a sub-folder there would be nothing to
        // open.
        addFolder(parent, QStringLiteral("C%1").arg(i));
        parents.push_back(parent);
    }
    lstUpdateList();
    for (const int32_t parent : parents)
        node(parent)->setExpanded(true);
    int16_t count = 0;
    // One slot more than the 32 ids that are kept, which fill ids[0] to ids[31].
    std::array<int32_t, 33> ids {};
    pvRememberExpandedFolders(count, ids);
    EXPECT_EQ(count, 32);
    // With 40 nodes open, the first 32 are kept, P0 to P31, and P32 to P39 are left out.
    EXPECT_EQ(ids[0], parents[0]);
    EXPECT_EQ(ids[31], parents[31]);
}

// Two clicks in the tree right after Database Properties closed were ignored. Whether it is
// closed with OK or its close box, each press shows its folder.
TEST_F(FolderTree, ClicksRightAfterDatabasePropertiesClosesShowTheirFolders)
{
    // Unlike the other tests, this one lets the timers run by themselves, as in real use, because
    // their ticks could interfere with the clicks after the dialog has closed.
    form->animTimer->setEnabled(true);
    form->pvTimer->setEnabled(true);
    for (const bool ok : { true, false }) {
        SCOPED_TRACE(ok ? "OK" : "close box");
        driver::answerNextModal([ok](QWidget* w) {
            auto* props = qobject_cast<DBProps*>(w);
            ASSERT_NE(props, nullptr);
            if (ok)
                driver::click(props->OkButt);
            else
                props->close();
        });
        form->mnuDBOpt(0)->action()->trigger();
        EXPECT_EQ(driver::takeProblems(), QStringList());
        // Each folder differs from the one shown before it. The test starts on Beta and each pass
        // ends on Beta, so the first click on Gamma is a real change in the second pass too.
        for (const int32_t folder : { gamma, alpha, beta }) {
            driver::click(tree, onLabel(folder));
            EXPECT_EQ(gDatabase.curFolder.Id, folder);
            EXPECT_EQ(tree->SelectedItem(), node(folder));
        }
        takeMessages();
    }
}

TEST_F(FolderTree, ThePressPointIsForgottenOnceThePointerLeavesTheTree)
{
    QCursor::setPos(form->mapToGlobal(form->MainGrid->geometry().center()));
    // Stands for a press remembered inside the tree, with the insertion line still showing, while
    // the real pointer is over the grid.
    form->TreePressX = 100;
    form->TreePressY = 100;
    form->LinePic->setVisible(true);
    scriptRequestTick(*form);
    // -1000 is the value for "no press", far away from any point of the tree.
    EXPECT_EQ(form->TreePressX, -1000);
    EXPECT_EQ(form->TreePressY, -1000);
    EXPECT_FALSE(form->LinePic->isVisible());
}

} // namespace
