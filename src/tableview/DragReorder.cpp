#include "tableview/DragReorder.h"

#include "actions/ActionRunner.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/QuickFilters.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordDrops.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/RecordData.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/GroupedRows.h"
#include "tableview/TableViewState.h"

#include <QMimeData>

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t dropMarkerWidth = 200; // twips
constexpr int dropMarkerHeightPx = 3;

// The first column the user sees, in display order: the row's first style column.
int firstShownDropColumn(const grid::Grid& grid)
{
    int best = 0;
    for (int column = 1; column <= grid.columnCount(); ++column)
        if (!grid.columnHidden(column)
            && (!best || grid.columnDisplayPosition(column) < grid.columnDisplayPosition(best)))
            best = column;
    return best;
}

// The place of the record in the current folder's list; the row's data index is tried first,
// as it is that place while the grid lists the folder unsorted and unfiltered. -1 when absent.
int32_t folderPlaceOf(int32_t recordId, int dataIndex)
{
    const std::vector<int32_t>& ids = gDatabase.curFolder.RecordIds;
    const int32_t count = std::clamp(gDatabase.curFolder.RecordCount, 0, int32_t(ids.size()));
    if (dataIndex >= 0 && dataIndex < count && ids[size_t(dataIndex)] == recordId)
        return dataIndex;
    const auto end = ids.begin() + count;
    const auto it = std::find(ids.begin(), end, recordId);
    return it == end ? -1 : int32_t(it - ids.begin());
}

void showDropMarker(const grid::Grid& grid, int yPixels)
{
    MainForm* main = MainForm::loaded();
    if (!main || !main->LinePic || !main->LinePic->parentWidget())
        return;
    ui::PictureBox* marker = main->LinePic;
    // The marker's container measures from its client area (below a menu bar, say).
    const QPoint clientOrigin(marker->x() - int(marker->Left() / ui::twipsPerPixel),
        marker->y() - int(marker->Top() / ui::twipsPerPixel));
    const QPoint at = marker->parentWidget()->mapFromGlobal(grid.mapToGlobal(QPoint(0, yPixels))) - clientOrigin;
    marker->Cls();
    marker->setBackColor(ui::rgb(255, 0, 0));
    marker->Move(ui::twipsFromPixels(at.x()), ui::twipsFromPixels(at.y()), dropMarkerWidth,
        ui::twipsFromPixels(dropMarkerHeightPx));
    marker->setVisible(true);
    marker->ZOrder(0);
}

// The selected records in selection order, each once.
std::vector<int32_t> draggedRecords(const grid::Grid& grid)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    tsGetSelectedRecordIds(grid, ids, count, true);
    ids.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(ids.size()))));
    IntMap seen;
    std::vector<int32_t> unique;
    for (const int32_t id : ids)
        if (id > 0 && txIntMapGet(seen, id, false) != 1) {
            txIntMapSet(seen, id, 1);
            unique.push_back(id);
        }
    return unique;
}

// Moves the records (all in the current folder's list) as one block in front of the place
// (counted in the list before the move). False when not all of them are listed.
bool moveFolderRecords(const std::vector<int32_t>& moved, int32_t place)
{
    FolderInfo& folder = gDatabase.curFolder;
    std::vector<int16_t> flags;
    bool currentMoves = false;
    if (!qeMarkFolderRecords(folder, moved.data(), int32_t(moved.size()), flags, currentMoves))
        return false;
    int32_t before = 0;
    for (int32_t i = 0; i < place && size_t(i) < flags.size(); ++i)
        before += flags[size_t(i)] ? 1 : 0;
    qeRemoveFolderRecords(folder, flags);
    place = std::clamp(place - before, 0, folder.RecordCount);
    folder.RecordIds.resize(size_t(folder.RecordCount), 0);
    folder.RecordIds.insert(folder.RecordIds.begin() + place, moved.begin(), moved.end());
    folder.RecordCount = int32_t(folder.RecordIds.size());
    folder.RecordIds.resize(size_t(folder.RecordCount) + size_t(folderRecordSpare), 0);
    gCurFolderRecCount = folder.RecordCount;
    gDatabase.curFolderRecs.assign(folder.RecordIds.begin(), folder.RecordIds.begin() + folder.RecordCount);
    return true;
}

void showReorderedFolder(grid::Grid& grid)
{
    if (txIntMapGet(gFolderViewState.rootQueryMap, gDatabase.curFolder.Id, false) < 0) {
        grid.setRedraw(false);
        tsSetRecordRowsPlain(grid, gDatabase.curFolderRecs, gCurFolderRecCount, false);
        grid.setRedraw(true);
        tsFillVisibleRows(grid, true);
    } else {
        frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
    }
}

} // namespace

void hideDropMarker()
{
    if (MainForm* main = MainForm::loaded(); main && main->LinePic)
        main->LinePic->setVisible(false);
}

void tsGridStartDrag(grid::Grid& grid, QMimeData& data)
{
    // Noted as a place in the folder's list, the measure of the drop position, whatever the
    // grid's sorting, filter or header rows.
    const int row = grid.currentRow();
    const int32_t recordId = grid.rowExists(row) ? tsGetRowRecordId(grid, grid.positionOfRow(row)) : 0;
    gTableViewState.dragSourceRow = recordId > 0 ? folderPlaceOf(recordId, grid.rowDataIndex(row)) : -1;
    markRecordListDrag(data);
}

void tsGridDragOver(grid::Grid& grid, const QMimeData& data, double y)
{
    gTableViewState.dropGridNumber = 0;
    if (!isRecordListDrag(data))
        return;
    const int yPixels = int(y / ui::twipsPerPixel);
    // Any point of the row will do: its left edge in the rows' area.
    const QPoint inRows(0, grid.viewport()->mapFrom(&grid, QPoint(0, yPixels)).y());
    const grid::HitResult hit = grid.hitTest(inRows);
    const int32_t recordId = hit.row > 0 ? tsGetRowRecordId(grid, hit.position) : 0;
    const int column = firstShownDropColumn(grid);
    const QRect cell = column > 0 ? grid.cellArea(hit.row, column) : QRect();
    const int32_t place = recordId > 0 ? folderPlaceOf(recordId, grid.rowDataIndex(hit.row)) : -1;
    if (place < 0 || cell.isNull()
        || ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_block_reorder")) == 1) {
        hideDropMarker();
        return;
    }
    gTableViewState.dropGridNumber = grid.handle();
    const bool after = y - cell.top() > cell.height() / 2.0;
    gTableViewState.dropPosition = after ? place + 1 : place;
    showDropMarker(grid, after ? (cell.top() + cell.height()) / ui::twipsPerPixel : cell.top() / ui::twipsPerPixel - 1);
}

void tsGridDrop(grid::Grid& grid, const QMimeData& data)
{
    hideDropMarker();
    if (!isRecordListDrag(data) || grid.handle() != gTableViewState.dropGridNumber
        || gTableViewState.dragSourceRow == gTableViewState.dropPosition)
        return;
    const std::vector<int32_t> moved = draggedRecords(grid);
    if (moved.empty() || !moveFolderRecords(moved, gTableViewState.dropPosition))
        return;
    showReorderedFolder(grid);
    tsSelectRecordRow(grid, gDatabase.curRecord.Id);
    for (const int32_t id : moved) {
        if (id == gDatabase.curRecord.Id)
            continue;
        const int position = grid.positionOfRow(tsFindRecordRow(grid, id));
        if (position >= 0)
            grid.selectRange(position, position);
    }
    if (ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_script_reorder")) == 1)
        pvRunActionLineSimple(ParGet(gDatabase.curFolder.Params, QStringLiteral("root_script_reorder_sc")),
            gDatabase.curRecord, MainForm::loaded());
}

} // namespace korva
