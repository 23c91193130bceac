// Drags over the folder tree: the shown folder dragged onto another folder or between two
// nodes, and records, files or texts dropped from the record grid or other programs.
#include "mainwindow/FolderTreeDrag.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "dialogs/SmallServices.h"
#include "folderview/FolderNodeSelect.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordDrops.h"
#include "platform/ui/Color.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAncestry.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"
#include "store/SelectedRecordMoves.h"

#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <memory>

namespace korva {

namespace {

constexpr double dragStartDistance = 50; // twips the pointer moves up or down before a drag starts
constexpr double rowSearchReach = 1000; // twips searched up and down for the row's edges
constexpr double columnStep = 100; // twips between the columns tried along the row
constexpr double labelStep = 20; // twips between the points tried for the labels' ends
const QLatin1String treeName("MainList");

bool isFolderDrag(const QMimeData* data)
{
    return data && data->hasFormat(QString::fromLatin1(folderDragMimeType));
}

// The row's extent: how many pixel rows from y on still hit the node going by step, at most
// rowSearchReach, and the y where that stopped.
std::pair<int, double> rowReach(const TreeHitTest& hit, double x, double y, const QString& key, double step)
{
    int count = 0;
    double at = y;
    while (std::abs(at - y) <= rowSearchReach && hit(x, at) == key) {
        ++count;
        at += step;
    }
    return { count, at };
}

} // namespace

TreeInsertionLine findTreeInsertionLine(
    const TreeHitTest& hit, double y, double treeWidth, double twipsPerPixelY)
{
    TreeInsertionLine line;
    const double pixel = std::max(1.0, twipsPerPixelY);
    const double row = std::floor(y / pixel) * pixel;
    double x = 10;
    QString key;
    for (; x <= treeWidth; x += columnStep) {
        key = hit(x, row);
        if (!key.isEmpty())
            break;
    }
    if (key.isEmpty())
        return line;
    line.found = true;
    line.nodeKey = key;
    const auto [up, top] = rowReach(hit, x, row, key, -pixel);
    const auto [down, bottom] = rowReach(hit, x, row, key, pixel);
    if (down < up) {
        line.top = bottom + 15;
        line.side = -1;
    } else {
        line.top = top + 30;
        line.side = 1;
    }
    double left = x;
    while (left >= 0 && !hit(left, row).isEmpty())
        left -= labelStep;
    double right = x;
    while (right <= treeWidth && !hit(right, row).isEmpty())
        right += labelStep;
    line.left = left;
    line.width = std::max(0.0, right - left + 50);
    return line;
}

void MainForm::MainList_MouseMove(int16_t Button, int16_t, double, double Y)
{
    if (Button != treeLeftButton) {
        LinePic->setVisible(false);
        return;
    }
    QTreeWidgetItem* node = MainList->SelectedItem();
    if (!node || std::abs(Y - TreePressY) <= dragStartDistance || !MainList->HitTest(TreePressX, TreePressY)
        || !suHasRight(rightMoveFolders) || !gProgram.mayEditFolders)
        return;
    TreeDropFolderId = 0;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(folderDragMimeType), QByteArray(treeName.data(), treeName.size()));
    MainList->StartNodeDrag(node, data.release(), Qt::MoveAction);
}

void MainForm::MainList_DragOverData(const QMimeData* Data, double X, double Y)
{
    if (isFolderDrag(Data)) {
        folderDragOver(X, Y);
        return;
    }
    MainList->setDropHighlight(MainList->HitTest(X, Y));
}

void MainForm::MainList_DragLeft()
{
    LinePic->setVisible(false);
    frSelectFolderNode();
}

void MainForm::folderDragOver(double X, double Y)
{
    QTreeWidgetItem* node = MainList->HitTest(X, Y);
    MainList->setDropHighlight(node);
    if (node) {
        LinePic->setVisible(false);
        return;
    }
    const TreeHitTest hit
        = [this](double x, double y) { return ui::TreeView::NodeKey(MainList->HitTest(x, y)); };
    const TreeInsertionLine line = findTreeInsertionLine(hit, Y, MainList->Width(), gProgram.twipsPerPixelY);
    if (!line.found)
        return;
    TreeDropFolderId = suKeyNumber(line.nodeKey);
    TreeDropSide = line.side;
    LinePic->Move(MainList->Left() + line.left, MainList->Top() + line.top, std::max(line.width, 15.0), 30);
    LinePic->Cls();
    if (line.width > 0) {
        LinePic->Line(0, 0, line.width - 30, 0, ui::rgb(200, 200, 200));
        LinePic->Line(30, 15, line.width, 15, ui::rgb(0, 0, 0));
    }
    LinePic->setVisible(true);
    LinePic->ZOrder(0);
}

void MainForm::MainList_DragDropData(const QMimeData* Data, double, double)
{
    LinePic->setVisible(false);
    if (isFolderDrag(Data)) {
        folderDrop();
    } else if (Data) {
        const QTreeWidgetItem* target = MainList->DropHighlight();
        if (isRecordListDrag(*Data)) {
            const QString key = ui::TreeView::NodeKey(target);
            if (key.startsWith(QLatin1String("root"))) {
                FolderInfo folder;
                neLoadRoot(suKeyNumber(key), folder, false);
                if (ParGetNum(folder.Params, QStringLiteral("root_block_drag")) == 1)
                    suMsgBox(txGetText(3960, 0), MsgBoxExclamation);
                else if (qeFolderIsUnder(folder.Id, gDatabase.head.RecycleBinId) && !suMayDeleteRecords())
                    suMsgBox(txGetText(3960, 1), MsgBoxExclamation);
                else
                    (void)qeMoveSelectedRecords(folder.Id); // refused, the records stay; the tree is selected again below
            }
            frSelectFolderNode();
            return;
        }
        if (Data->hasText() && Data->text().isEmpty()) {
            frSelectFolderNode();
            return;
        }
        qeOleDrop(*Data, false, QString());
    }
    // The marks go back to the shown folder, wherever the drop went.
    frSelectFolderNode();
}

void MainForm::folderDrop()
{
    const QString key = ui::TreeView::NodeKey(MainList->DropHighlight());
    if (!key.isEmpty()) {
        if (key.startsWith(QLatin1String("root")))
            (void)qeMoveFolder(gDatabase.curFolder.Id, suKeyNumber(key), -1, gCurUser); // refused, the folder stays; the tree is selected again below
    } else if (TreeDropFolderId != 0) {
        FolderInfo beside;
        neLoadRoot(TreeDropFolderId, beside, false);
        FolderInfo parent;
        neLoadRoot(beside.ParentId, parent, false);
        const int32_t count = std::clamp(parent.SubFolderCount, 0, maxSubFolders);
        const auto end = parent.SubFolderIds.begin() + count;
        const auto it = std::find(parent.SubFolderIds.begin(), end, TreeDropFolderId);
        int16_t position = -1;
        if (it != end)
            position = int16_t(std::distance(parent.SubFolderIds.begin(), it) + (TreeDropSide < 0 ? 1 : 0));
        (void)qeMoveFolder(gDatabase.curFolder.Id, beside.ParentId, position, gCurUser); // refused, the folder stays; the tree is selected again below
    }
    frSelectFolderNode();
}

} // namespace korva
