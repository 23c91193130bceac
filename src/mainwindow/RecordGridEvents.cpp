// The main window's side of its record grids: which event of MainGrid, ReportList, MReportList and
// the relation grids calls which table-view service, the active grid, the record window opened
// by a double click, the press that keeps a multi-selection and the drag it may start, the
// column layout kept in the folder's table style, the column menu and the result area's refresh.
#include "mainwindow/MainForm.h"

#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/RecordEditor.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTableStyle.h"
#include "folderview/FolderViewState.h"
#include "forms/FormHost.h"
#include "forms/ScanStrip.h"
#include "mainwindow/RecordDrops.h"
#include "mainwindow/RecordGrids.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"
#include "querywindows/SavedQueryRun.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/TableStyleList.h"
#include "tableview/CellActions.h"
#include "tableview/CellEdit.h"
#include "tableview/DragReorder.h"
#include "tableview/GridEvents.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableStyleColumns.h"
#include "tableview/TableViewState.h"

#include <QMimeData>

#include <cmath>

namespace korva {

namespace {

constexpr int rightDragRecords = 36;
constexpr int16_t dragUnderWay = 10;

double twipsX(QPoint point) { return ui::twipsFromPixels(point.x()); }
double twipsY(QPoint point) { return ui::twipsFromPixels(point.y()); }

// The grid events every record grid of the window hands to the table views alike: focus,
// validation, in-cell editing and scrolling.
void wireCommonEvents(MainForm* form, grid::Grid* grid)
{
    ui::on(grid, &grid::Grid::lostFocus, form, [grid](MainForm*) { tsGridLostFocus(*grid); });
    ui::on(grid, &grid::Grid::leaving, form, [grid](MainForm*, bool& cancel) { tsGridValidate(*grid, cancel); });
    ui::on(grid, &grid::Grid::beforeEdit, form, [grid](MainForm*, int row, int column, int startValue, bool& cancel) {
        tsGridBeforeCellEdit(*grid, row, column, int16_t(startValue), cancel);
    });
    ui::on(grid, &grid::Grid::afterEdit, form,
        [grid](MainForm* f, int row, int column) { tsGridAfterCellEdit(f, *grid, row, column); });
    ui::on(grid, &grid::Grid::scrolled, form, [grid](MainForm*) { tsGridScrolled(*grid); });
}

// The events MainGrid, ReportList and MReportList share: the grid becomes the active one with the
// focus, its keys and mouse go to the table views.
void wireListEvents(MainForm* form, grid::Grid* grid)
{
    wireCommonEvents(form, grid);
    grid->setSelectionMode(grid::SelectionMode::Multiple);
    grid->setRightButtonSelects(false);
    ui::on(grid, &grid::Grid::keyPress, form, [grid](MainForm* f, QChar character, bool& refuse) {
        tsGridCellAction(f, *grid, int32_t(character.unicode()));
        // The key ran the action of an action-mark cell: the grid does not run it a second time.
        refuse = grid->columnEditor(grid->currentColumn()).kind == grid::EditorKind::ActionMark;
    });
    ui::on(grid, &grid::Grid::keyUp, form, [grid](MainForm*, int key, Qt::KeyboardModifiers mods) {
        tsGridKeyDown(*grid, ui::vkFromQtKey(key, mods), ui::shiftFromModifiers(mods));
    });
    ui::on(grid, &grid::Grid::mouseUp, form,
        [grid](MainForm*, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint point) {
            tsGridMouseUp(*grid, ui::buttonsFromQt(button), ui::shiftFromModifiers(mods), twipsX(point), twipsY(point));
        });
    // What record commands read of the grid follows it.
    ui::on(grid, &grid::Grid::selectionChanged, form, [grid](MainForm*) {
        if (gTableViewState.activeGrid == grid)
            gActiveGridFacts = recordGridFacts(*grid);
    });
}

void wireResultListEvents(MainForm* form, grid::Grid* grid, bool largeArea)
{
    wireListEvents(form, grid);
    ui::on(grid, &grid::Grid::mouseDown, form,
        [grid](MainForm*, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint point) {
            tsGridMouseDown(*grid, ui::buttonsFromQt(button), ui::shiftFromModifiers(mods), twipsX(point), twipsY(point));
        });
    ui::on(grid, &grid::Grid::selectionChanging, form,
        [grid, largeArea](MainForm*, bool& cancel) { tsGridRowChange(*grid, cancel, true, largeArea, false); });
    ui::on(grid, &grid::Grid::viewChanged, form, [grid, largeArea](MainForm*, int, int) {
        (largeArea ? gMReportListFacts : gReportListFacts) = recordGridFacts(*grid);
    });
}

} // namespace

void MainForm::createRecordGridHandlers()
{
    wireListEvents(this, MainGrid);
    MainGrid->setDropEnabled(true);
    ui::on(MainGrid, &grid::Grid::gotFocus, this, [](MainForm* f) { f->recordGridGotFocus(f->MainGrid); });
    ui::on(MainGrid, &grid::Grid::mouseDown, this,
        [](MainForm* f, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint point) {
            f->MainGrid_MouseDown(ui::buttonsFromQt(button), ui::shiftFromModifiers(mods), twipsX(point), twipsY(point));
        });
    ui::on(MainGrid, &grid::Grid::mouseMove, this,
        [](MainForm* f, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint point) {
            f->MainGrid_MouseMove(ui::buttonsFromQt(buttons), ui::shiftFromModifiers(mods), twipsX(point), twipsY(point));
        });
    ui::on(MainGrid, &grid::Grid::selectionChanging, this, &MainForm::MainGrid_SelChange);
    ui::on(MainGrid, &grid::Grid::doubleClicked, this, &MainForm::MainGrid_DblClick);
    ui::on(MainGrid, &grid::Grid::cellAction, this, [](MainForm* f, int, int) { tsGridCellAction(f, *f->MainGrid, 0); });
    ui::on(MainGrid, &grid::Grid::columnResized, this, &MainForm::MainGrid_ColumnResized);
    ui::on(MainGrid, &grid::Grid::columnMoved, this, [](MainForm* f, int column, int) { f->MainGrid_ColumnMoved(column); });
    // Filling switches redrawing off meanwhile, so that it never fills inside itself.
    ui::on(MainGrid, &grid::Grid::viewChanged, this, [](MainForm* f, int, int) {
        if (f->MainGrid->redraw())
            tsFillVisibleRows(*f->MainGrid, false);
    });
    ui::on(MainGrid, &grid::Grid::dragStarting, this, &MainForm::MainGrid_StartDrag);
    ui::on(MainGrid, &grid::Grid::dragOver, this,
        [](MainForm* f, const QMimeData* data, const grid::HitResult&, Qt::DropAction& action) {
            f->MainGrid_DragOver(data, ui::twipsFromPixels(f->MainGrid->viewport()->mapFromGlobal(QCursor::pos()).y()), action);
        });
    ui::on(MainGrid, &grid::Grid::dropped, this,
        [](MainForm* f, const QMimeData* data, const grid::HitResult&, Qt::DropAction) { f->MainGrid_Drop(data); });
    MainGrid->setDragEnabled(false); // the window decides when a drag starts

    // Relation grids: their keys, mouse, row changes, scrolling and cell edits go to their
    // elements (the canvas's events); their cell actions place menus at the pointer.
    Host->SomeMR2.onEachMember([this](RelationGrid* grid) {
        ui::on(grid, &grid::Grid::cellAction, this, [grid](MainForm* f, int, int) { tsGridCellAction(f, *grid, 0); });
    });

    ui::on(scanPic, &ui::PictureBox::Click, this, &MainForm::scanPic_Click);

    mnuQueryPopupMenu->setObjectName(QStringLiteral("mnuQueryPopupMenu"));
    mnuQueryPopupMenu->setVisible(false);
    for (int16_t item = 1; item <= 2; ++item)
        mnuQueryPopupMenu2.Load(item);
    mnuQueryPopupMenu2.on(&ui::Menu::Click, this, &MainForm::mnuQueryPopupMenu2_Click);

    setHomeRecordGrid(MainGrid);
    gActiveGridFacts = recordGridFacts(*MainGrid);
}

// The result places are made inside the window once it is loaded.
void MainForm::createResultListHandlers()
{
    ResultPanes& panes = resultPanes();
    wireResultListEvents(this, panes.ReportList, false);
    ui::on(panes.ReportList, &grid::Grid::gotFocus, this, [](MainForm* f) { f->recordGridGotFocus(resultPanes().ReportList); });
    ui::on(panes.ReportList, &grid::Grid::clicked, this, [](MainForm*) {
        bool cancel = false;
        tsGridRowChange(*resultPanes().ReportList, cancel, false, false, false);
    });
    wireResultListEvents(this, panes.MReportList, true);
    ui::on(panes.MReportList, &grid::Grid::gotFocus, this, [](MainForm* f) { f->recordGridGotFocus(resultPanes().MReportList); });
    ui::on(panes.MReportList, &grid::Grid::doubleClicked, this, &MainForm::MReportList_DblClick);

    ui::on(panes.RefreshRepButt, &ui::Button::Click, this, &MainForm::RefreshRepButt_Click);
}

void MainForm::recordGridGotFocus(grid::Grid* grid)
{
    gTableViewState.activeGrid = grid;
    gActiveGridFacts = recordGridFacts(*grid);
}

void MainForm::MainGrid_MouseDown(int16_t Button, int16_t Shift, double X, double Y)
{
    MainGridPressX = int32_t(std::lround(X));
    MainGridPressY = int32_t(std::lround(Y));
    if (tsCountSelectedRows(*MainGrid) > 1 && Shift == 0) {
        MainGridKeepSelection = true;
        MainGridCancelSelChangeWas = true;
    }
    tsGridMouseDown(*MainGrid, Button, Shift, X, Y);
}

void MainForm::MainGrid_SelChange(bool& Cancel)
{
    if (MainGridKeepSelection) {
        MainGridKeepSelection = false;
        Cancel = true;
    }
    tsGridRowChange(*MainGrid, Cancel, true, false, true);
}

void MainForm::MainGrid_MouseUp(int16_t Button, int16_t Shift, double X, double Y)
{
    tsGridMouseUp(*MainGrid, Button, Shift, X, Y);
}

void MainForm::MainGrid_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    if (Button == 0) {
        MainGrid->setPointer(QCursor());
        return;
    }
    // The smallest move with the left button alone starts a drag; one drag at a time.
    if (Button != ui::button::Left || MainGridDragStarted > 0
        || (int32_t(std::lround(X)) == MainGridPressX && int32_t(std::lround(Y)) == MainGridPressY))
        return;
    if (!MainGridDragAllowed(X, Y))
        return;
    MainGridDragStarted = dragUnderWay;
    MainGrid->beginRowDrag();
}

bool MainForm::MainGridDragAllowed(double X, double Y)
{
    if (gDatabase.curRecord.Id == -1 || gCurFolderRecCount == 0)
        return false;
    const grid::HitResult hit = MainGrid->hitTest(QPoint(ui::pixelsFromTwips(X), ui::pixelsFromTwips(Y)));
    if (hit.row <= 0 || !MainGrid->rowSelected(hit.row) || MainGrid->selectedRanges().empty())
        return false;
    return tsCountSelectedRows(*MainGrid) >= 1
        && ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_block_drag")) == 0
        && suHasRight(rightDragRecords);
}

void MainForm::MainGrid_StartDrag(QMimeData& Data, bool&)
{
    tsGridStartDrag(*MainGrid, Data);
    markRecordListDrag(Data);
}

void MainForm::MainGrid_DragOver(const QMimeData* Data, double Y, Qt::DropAction& Action)
{
    if (!Data)
        return;
    tsGridDragOver(*MainGrid, *Data, Y);
    if (isRecordListDrag(*Data))
        Action = Qt::MoveAction;
    else if (Data->hasUrls() || Data->hasText())
        Action = Qt::CopyAction;
}

void MainForm::MainGrid_Drop(const QMimeData* Data)
{
    if (!Data)
        return;
    tsGridDrop(*MainGrid, *Data);
    qeOleDrop(*Data, false, QStringLiteral("mainlist"));
}

// Only a read-only cell opens the window: a double click on an editable cell edits it.
void MainForm::MainGrid_DblClick()
{
    if (!MainGrid->currentCell().readOnly || gDatabase.curRecord.Id <= 0 || !gFolderViewState.noMainFormArea)
        return;
    // Released, the window's record is no longer the one it showed: its id is taken first.
    const int32_t id = gDatabase.curRecord.Id;
    (void)suReleaseOpenRecord(gDatabase.curRecord, false, false); // a refusal was told to the user by the commit
    QString size;
    suOpenRecordEditor(this, { id }, 1, id, size);
}

void MainForm::MReportList_DblClick()
{
    if (gDatabase.curRecord.Id <= 0 || !gFolderViewState.noMainFormArea)
        return;
    const int32_t id = gDatabase.curRecord.Id;
    QString size;
    suOpenRecordEditor(this, { id }, 1, id, size);
}

// The grid has applied the new width itself; the folder's style keeps it.
void MainForm::MainGrid_ColumnResized(int)
{
    if (ColumnResizeBusy != 0)
        return;
    ++ColumnResizeBusy;
    storeMainGridLayout();
    --ColumnResizeBusy;
}

// The grid's columns carry their widths themselves: nothing else follows the move.
void MainForm::MainGrid_ColumnMoved(int)
{
    storeMainGridLayout();
}

void MainForm::storeMainGridLayout()
{
    const int32_t styleId = ParGetNum(frFolderTableStyle(gDatabase.curFolder), QStringLiteral("ts_id"));
    const int32_t index = tsFindStyleById(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, styleId);
    if (index >= 0)
        tsStoreColumnLayout(*MainGrid, gDbHead.TableStyles[size_t(index)]);
}

void MainForm::RefreshRepButt_Click()
{
    const int32_t queryId = int32_t(std::lround(mathSafeVal(resultPanes().RefreshRepButt->Tag(), true)));
    qeShowSavedQuery(queryId, gDatabase.curRecord);
}

void MainForm::scanPic_Click()
{
    scanAskCancel();
}

void MainForm::mnuQueryPopupMenu2_Click(int16_t Index)
{
    mnuQueryPopupMenu->setTag(QString::number(Index));
}

} // namespace korva
