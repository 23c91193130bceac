// The folder tree's answers to the user: a press shows the folder under the pointer at once, a
// click or a move with the keys shows it after a short delay, the right button pops up the
// Folder menu, F2 renames the shown folder in place and Delete moves it to the recycle bin.
#include "mainwindow/MainForm.h"

#include "actions/FolderCommands.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/SmallServices.h"
#include "folderview/FolderNodeSelect.h"
#include "folderview/FolderShow.h"
#include "mainwindow/FolderTreeDrag.h"
#include "mainwindow/ResultPanes.h"
#include "net/DbAction.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/TreeView.h"
#include "store/CurrentFolderDelete.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderAncestry.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"

#include <QMenu>
#include <QMimeData>

#include <cmath>

namespace korva {

namespace {

constexpr int16_t treeSelectTicks = 8; // animation ticks (50 ms) from a node click to its folder
constexpr int16_t treeRightButton = 2;
constexpr int16_t vkDelete = 46;
constexpr int16_t vkF2 = 113;
constexpr int rightFolderMenu = 10;
constexpr int32_t queryFolder = 2; // "root_content_type" of a saved-query folder

bool isFolderNodeKey(const QString& key)
{
    return key.startsWith(QLatin1String("root"));
}

bool treeBusy()
{
    return gProgram.progressShown || gProgram.progressBusy;
}

} // namespace

void MainForm::createFolderTreeHandlers()
{
    LinePic = child<ui::PictureBox>(this, "LinePic");
    LinePic->setBorderStyle(0);
    LinePic->setAutoRedraw(true);
    LinePic->setBackColor(ui::rgb(255, 255, 255));
    LinePic->Move(0, 0, 1000, 30);
    LinePic->setVisible(false);
    // The line lies over the tree: drags and the pointer go through it to the tree.
    LinePic->setAttribute(Qt::WA_TransparentForMouseEvents);

    ui::ControlEvents* input = MainList->events();
    ui::on(input, &ui::ControlEvents::MouseDown, this, &MainForm::MainList_MouseDown);
    ui::on(input, &ui::ControlEvents::MouseMove, this, &MainForm::MainList_MouseMove);
    ui::on(input, &ui::ControlEvents::MouseUp, this, &MainForm::MainList_MouseUp);
    ui::on(input, &ui::ControlEvents::KeyUp, this, &MainForm::MainList_KeyUp);
    ui::on(MainList, &ui::TreeView::AfterLabelEdit, this, &MainForm::MainList_AfterLabelEdit);
    ui::on(MainList, &ui::TreeView::DragOverData, this, &MainForm::MainList_DragOverData);
    ui::on(MainList, &ui::TreeView::DragDropData, this, &MainForm::MainList_DragDropData);
    ui::on(MainList, &ui::TreeView::DragLeft, this, &MainForm::MainList_DragLeft);
}

void MainForm::OpenSelectedNode()
{
    const QTreeWidgetItem* node = MainList->SelectedItem();
    if (!node)
        return;
    const QString key = ui::TreeView::NodeKey(node);
    if (!isFolderNodeKey(key))
        return;
    const int32_t folderId = suKeyNumber(key);
    // The shown folder opens again only to take the large result area's place, which a query
    // folder shares with its own result.
    const grid::Grid* results = resultPanes().MReportList;
    const bool resultsUp = results && results->isVisible();
    if (folderId != gDatabase.curFolder.Id
        || (resultsUp
            && ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_content_type")) != queryFolder))
        frSetRoot(folderId, -1, false);
}

void MainForm::PopUpMnuFolder()
{
    if (suHasRight(rightFolderMenu))
        PopupMenu(mnuFolder);
}

void MainForm::MainList_NodeClick(QTreeWidgetItem* Node)
{
    MainList->setDropHighlight(Node);
    TreeSelectDelay = treeSelectTicks;
}

void MainForm::MainList_MouseDown(int16_t, int16_t, double X, double Y)
{
    if (treeBusy())
        return;
    TreePressX = int32_t(std::lround(X));
    TreePressY = int32_t(std::lround(Y));
    if (QTreeWidgetItem* node = MainList->HitTest(X, Y)) {
        MainList->setSelectedItem(node);
        OpenSelectedNode();
    }
}

void MainForm::MainList_MouseUp(int16_t Button, int16_t, double X, double Y)
{
    LinePic->setVisible(false);
    if (treeBusy())
        return;
    QTreeWidgetItem* node = MainList->HitTest(X, Y);
    if (!node)
        return;
    if (Button == treeRightButton)
        showFolderPopup();
    else if (Button == treeLeftButton)
        MainList_NodeClick(node);
}

void MainForm::MainList_KeyUp(int16_t& KeyCode, int16_t)
{
    if (KeyCode == vkF2) {
        // Only the shown folder is renamed in place, by a user who may change it.
        const QTreeWidgetItem* node = MainList->SelectedItem();
        if (node && suKeyNumber(ui::TreeView::NodeKey(node)) == gDatabase.curFolder.Id
            && isFolderNodeKey(ui::TreeView::NodeKey(node))
            && qeRootAccess(gDatabase.curFolder, -1, accessChange) >= accessChange)
            MainList->StartLabelEdit();
        return;
    }
    if (KeyCode != vkDelete)
        return;
    // A refusal of the network guard ends the key handling: the focus stays where it is.
    const bool refused = gDatabase.curFolder.Id != gDatabase.head.RecycleBinId
        && qeFolderIsUnder(gDatabase.curFolder.Id, gDatabase.head.RecycleBinId) && !netRequireLocal(true);
    pvDeleteCurrentFolder();
    if (!refused)
        suSafeSetFocus(MainList);
}

void MainForm::MainList_AfterLabelEdit(int16_t& Cancel, const QString& NewString)
{
    // The edit names the shown folder; the name is stored when the folder is next saved. An
    // edit left open while another folder came up names nothing.
    const QTreeWidgetItem* node = MainList->SelectedItem();
    if (!node || suKeyNumber(ui::TreeView::NodeKey(node)) != gDatabase.curFolder.Id) {
        Cancel = 1;
        return;
    }
    gDatabase.curFolder.Name = NewString;
}

} // namespace korva
