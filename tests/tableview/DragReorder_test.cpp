// Dragging selected rows of the record grid to another place in the folder's record order.
#include "CellGridFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "mainwindow/RecordDrops.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "store/ActionLine.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "tableview/DragReorder.h"
#include "tableview/GridSelection.h"
#include "tableview/TableViewState.h"

#include <QMimeData>

using namespace korva;
using namespace korva::ui::testing;

namespace {

// Five records titled A to E sit in one folder and are listed in a grid with a single column. A
// test starts a drag with startDrag, drops with dropOn and reads the result with order(). The drag
// functions work on the global gDatabase.curFolder and gTableViewState, so the folder must be
// loaded there before a drag begins.
class DragReorder : public korva::testing::CellGridFixture {
protected:
    void SetUp() override
    {
        CellGridFixture::SetUp();
        // byName keeps the id each title received, so tests can speak of records by letter.
        for (const char* title : {"A", "B", "C", "D", "E"})
            byName[QString::fromLatin1(title)] = addRecordWith({{name, QString::fromLatin1(title)}});
        makeGrid({name});
        grid->setSelectionMode(grid::SelectionMode::Multiple);
        grid->setDropEnabled(true);
        // Comes last, because it reads back the folder that the records above were added to.
        showFolder();
    }

    // The folder becomes the one the main window shows.
    void showFolder()
    {
        neLoadRoot(folderId, gDatabase.curFolder, true);
        gCurFolderRecCount = gDatabase.curFolder.RecordCount;
        // Only the first RecordCount entries are record ids; RecordIds can be longer, as
        // restoreOrder shows.
        gDatabase.curFolderRecs.assign(gDatabase.curFolder.RecordIds.begin(),
            gDatabase.curFolder.RecordIds.begin() + gDatabase.curFolder.RecordCount);
    }

    // The folder and the grid back in the order A B C D E.
    void restoreOrder()
    {
        // Works on memory alone: the ids are put back in curFolder, in the global copies of its
        // list and count, and in the grid. All of them have to agree before the next drag.
        gDatabase.curFolder.RecordIds = ids;
        gDatabase.curFolder.RecordCount = int32_t(ids.size());
        // Spare zero entries follow the five ids, so code that walks RecordIds must stop at
        // RecordCount and not at size().
        gDatabase.curFolder.RecordIds.resize(ids.size() + size_t(folderRecordSpare), 0);
        gCurFolderRecCount = gDatabase.curFolder.RecordCount;
        gDatabase.curFolderRecs = ids;
        tsSetRecordRowsPlain(*grid, ids, int32_t(ids.size()), true);
        runEvents();
    }

    // Selects the records (the first becomes the current row) and starts a drag there.
    QMimeData* startDrag(const QString& titles)
    {
        // Titles are separated by exactly one space, as in "A C E".
        const QStringList names = titles.split(u' ');
        grid->setCurrentRow(row(byName[names[0]]));
        for (const QString& title : names) {
            // selectRange takes positions on screen while row() gives a row number, so the row is
            // converted first. Selecting one position at a time allows gaps, as in "B D".
            const int position = grid->positionOfRow(row(byName[title]));
            grid->selectRange(position, position);
        }
        // The fixture owns the drag data. The returned pointer holds until the next startDrag
        // replaces it.
        data = std::make_unique<QMimeData>();
        tsGridStartDrag(*grid, *data);
        return data.get();
    }

    // The y (twips, the grid's own coordinates) of the upper or lower half of the record's row.
    double yOver(const QString& title, bool lowerHalf) const
    {
        // A quarter or three quarters of the way down keeps the point well away from the middle of
        // the row, where the answer changes from above to below.
        const QRect cell = grid->cellArea(row(byName.at(title)), column(name));
        return cell.top() + (lowerHalf ? cell.height() * 3 / 4 : cell.height() / 4);
    }

    // Drags over the given half of the row and lets go. tsGridDrop receives no position: the place
    // is the one that tsGridDragOver left in gTableViewState, so the two calls must come in this
    // order.
    void dropOn(const QString& title, bool lowerHalf)
    {
        tsGridDragOver(*grid, *data, yOver(title, lowerHalf));
        tsGridDrop(*grid, *data);
    }

    // Reads the order from the folder and not from the grid, as titles joined by spaces. An id
    // that byName doesn't know adds nothing to the text.
    QString order() const
    {
        QStringList titles;
        for (int32_t i = 0; i < gDatabase.curFolder.RecordCount; ++i)
            for (const auto& [title, id] : byName)
                if (id == gDatabase.curFolder.RecordIds[size_t(i)])
                    titles << title;
        return titles.join(u' ');
    }

    // Title to record id.
    std::map<QString, int32_t> byName;
    // Data of the drag in progress; empty until startDrag.
    std::unique_ptr<QMimeData> data;
};

TEST_F(DragReorder, SelectedRowsMoveAsOneBlockToTheMarkedPlace)
{
    // The marked place is counted in the old order, then reduced by the dragged rows above it. For
    // "A B" below D the place is 4, less 2 gives 2, and in the remaining C D E the block goes in
    // after C D.
    const struct {
        const char* dragged;
        const char* over;
        bool lowerHalf;
        const char* order;
    } cases[] = {
        {"B", "C", false, "A B C D E"}, // in front of the next row: where it is
        {"B", "C", true, "A C B D E"},
        {"E", "A", false, "E A B C D"},
        {"A C E", "B", true, "B A C E D"}, // in selection order, where the marker was
        {"A B", "D", true, "C D A B E"},   // the place counts without the rows moved from above it
        {"B D", "B", true, "A B D C E"},   // just after the current row
        {"B D", "C", false, "A B D C E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragged + std::string(" over ") + c.over);
        // Each case starts from A B C D E, since the previous drop has changed the order.
        restoreOrder();
        startDrag(QString::fromLatin1(c.dragged));
        dropOn(QString::fromLatin1(c.over), c.lowerHalf);
        EXPECT_EQ(order(), QString::fromLatin1(c.order));
        // The grid lists the new order, with the moved rows still selected.
        std::vector<int32_t> selected;
        int32_t count = 0;
        tsGetSelectedRecordIds(*grid, selected, count, false);
        EXPECT_EQ(count, QString::fromLatin1(c.dragged).split(u' ').size());
        // The first row below the header must agree with the folder's first id, which ties the
        // grid to the stored list.
        EXPECT_EQ(tsGetRowRecordId(*grid, grid->headerRowCount()), gDatabase.curFolder.RecordIds[0]);
    }
}

// After reopening, the folder is read into a fresh FolderInfo, so the order checked comes from the
// database and not from gDatabase.curFolder.
TEST_F(DragReorder, TheNewOrderIsStoredWithTheFolder)
{
    startDrag(QStringLiteral("D"));
    dropOn(QStringLiteral("A"), false);
    ASSERT_EQ(order(), QStringLiteral("D A B C E"));
    ASSERT_TRUE(reopen(path));
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    const std::vector<int32_t> expected{byName["D"], byName["A"], byName["B"], byName["C"], byName["E"]};
    ASSERT_EQ(folder.RecordCount, 5);
    // Just the first five entries are compared, as RecordIds may hold spare ones behind them.
    EXPECT_EQ(std::vector<int32_t>(folder.RecordIds.begin(), folder.RecordIds.begin() + 5), expected);
}

TEST_F(DragReorder, TheMarkerShowsTheDropPlaceInRed)
{
    startDrag(QStringLiteral("A"));
    tsGridDragOver(*grid, *data, yOver(QStringLiteral("C"), true));
    EXPECT_EQ(gTableViewState.dropGridNumber, grid->handle());
    // A, B and C lie above the line, hence 3.
    EXPECT_EQ(gTableViewState.dropPosition, 3);
    ui::PictureBox* marker = form->LinePic;
    EXPECT_TRUE(marker->Visible());
    EXPECT_EQ(marker->BackColor(), ui::rgb(255, 0, 0));
    const QRect cell = grid->cellArea(row(byName["C"]), column(name));
    // mapFrom needs an ancestor of the grid, so the marker's parent has to be one. The result is
    // in the grid's pixels.
    const QPoint lineAt = grid->mapFrom(marker->parentWidget(), marker->geometry().topLeft());
    // cellArea answers in twips and widgets use pixels, 15 twips to a pixel.
    EXPECT_EQ(lineAt.y(), (cell.top() + cell.height()) / 15);
    screenshot(form, shots() + QStringLiteral("/drop-marker.png"));
    tsGridDrop(*grid, *data);
    EXPECT_FALSE(marker->Visible());
}

TEST_F(DragReorder, OtherDragsAndBlockedFoldersMoveNothing)
{
    // Text that only looks like a record drag, from another program.
    QMimeData foreign;
    foreign.setText(QStringLiteral("korva_records"));
    // The format name is the right one and only the content differs, so the refusal must rest on
    // the content.
    foreign.setData(QString::fromLatin1(recordListMimeType), QByteArrayLiteral("another run"));
    startDrag(QStringLiteral("A"));
    tsGridDragOver(*grid, foreign, yOver(QStringLiteral("E"), true));
    // 0 means that no grid has accepted a place; the drop that follows then has nowhere to go.
    EXPECT_EQ(gTableViewState.dropGridNumber, 0);
    tsGridDrop(*grid, foreign);
    EXPECT_EQ(order(), QStringLiteral("A B C D E"));

    // Below the last row.
    const QRect last = grid->cellArea(row(byName["E"]), column(name));
    // The drag data is genuine here; the point 400 twips under row E is what rules the drop out.
    tsGridDragOver(*grid, *data, last.bottom() + 400);
    EXPECT_EQ(gTableViewState.dropGridNumber, 0);
    tsGridDrop(*grid, *data);
    EXPECT_EQ(order(), QStringLiteral("A B C D E"));

    // A folder that refuses reordering.
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_block_reorder"), QStringLiteral("1"));
    // Without the block this drop would give B C D E A.
    dropOn(QStringLiteral("E"), true);
    EXPECT_EQ(gTableViewState.dropGridNumber, 0);
    EXPECT_EQ(order(), QStringLiteral("A B C D E"));
    EXPECT_FALSE(form->LinePic->Visible());
}

TEST_F(DragReorder, TheGridsOwnDragEventsReorder)
{
    // The grid's signals are joined to the drag functions, so the move runs through real widget
    // events. The handler accepts the drag only if tsGridDragOver has just named this grid as the
    // target.
    QObject::connect(grid.get(), &grid::Grid::dragOver, grid.get(),
        [this](const QMimeData* dragged, const grid::HitResult&, Qt::DropAction& action) {
            tsGridDragOver(*grid, *dragged, grid->lastDragPoint().y());
            action = gTableViewState.dropGridNumber == grid->handle() ? Qt::MoveAction : Qt::IgnoreAction;
        });
    QObject::connect(grid.get(), &grid::Grid::dropped, grid.get(),
        [this](const QMimeData* dropped, const grid::HitResult&, Qt::DropAction) { tsGridDrop(*grid, *dropped); });
    startDrag(QStringLiteral("A"));
    const QRect cell = grid->cellArea(row(byName["C"]), column(name));
    // Twips become pixels first, then grid coordinates become viewport coordinates, because the
    // events go to the viewport. Three quarters down row C means below C.
    const QPoint at = grid->viewport()->mapFrom(grid.get(), QPoint(cell.left() / 15 + 5, (cell.top() + cell.height() * 3 / 4) / 15));
    dragOver(grid->viewport(), at, *data);
    drop(grid->viewport(), at, *data);
    EXPECT_EQ(order(), QStringLiteral("B C A D E"));
}

TEST_F(DragReorder, TheFoldersReorderScriptRunsOnceAfterTheGridShowsTheNewOrder)
{
    ActionCommandDef seenCommand;
    seenCommand.Code = QStringLiteral("t_seen");
    seenCommand.DisplayText = QStringLiteral("SCR  t_seen");
    setActionCommands({seenCommand});
    QStringList firstRows;
    // Each run notes the id in the first record row. One entry equal to C shows both that the
    // script ran once and that the grid was already refilled; an earlier run would have noted A.
    registerAction(QStringLiteral("t_seen"), [&](ActionContext&) {
        firstRows << QString::number(tsGetRowRecordId(*grid, grid->headerRowCount()));
        return QStringLiteral("0");
    });
    ActionLine line;
    line.Code = QStringLiteral("t_seen");
    // One parameter switches the script on and the other, with the _sc ending, holds the action
    // line to run.
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_script_reorder"), QStringLiteral("1"));
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_script_reorder_sc"), pvBuildActionLine(line));

    startDrag(QStringLiteral("C"));
    dropOn(QStringLiteral("A"), false);
    resetExecutorState();
    EXPECT_EQ(firstRows, QStringList{QString::number(byName["C"])});
}

} // namespace
