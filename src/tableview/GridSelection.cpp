/*
 * Turns the rows of a record grid into record ids and lets keys, row changes and focus changes in
 * the grid act on the rest of the program. Ids are read from the hidden id cell through
 * rowRecordId, so a group row, a missing row or an unreadable id gives 0. Navigation keys end in
 * tsGridRowChange, which shows the new row's record, while Insert and Delete act on records
 * directly. An edit under way is shared through gTableViewState: addByKey stores its record and
 * grid there, tsGridLostFocus looks up the grid, and tsGridRowChange takes a refused edit's row
 * from it.
 */
#include "tableview/GridSelection.h"

#include "actions/RecordOperations.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "exchange/ImportState.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/MainRecordShow.h"
#include "forms/RecordSaveCheck.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordOpMenus.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NewRecord.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/UsersGroups.h"
#include "store/ValueType.h"
#include "tableview/CellEdit.h"
#include "tableview/GridRows.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableViewState.h"

namespace korva {

namespace {

constexpr int16_t keyPageUp = 33, keyPageDown = 34, keyEnd = 35, keyHome = 36, keyUp = 38, keyDown = 40;
constexpr int16_t keyInsert = 45, keyDelete = 46;
// addByKey writes the current user's id here, or an empty text when the database has no such user.
constexpr int32_t editingUserField = -300000;
constexpr int rightAddRecords = 8;
constexpr int rightDeleteRecords = 9;
constexpr int rightDeleteMany = 29;

bool isGrid(const grid::Grid& grid, const char* name) { return grid.objectName() == QLatin1String(name); }

// The grids whose row changes also refresh the captions of the record operation menu.
bool isMainWindowGrid(const grid::Grid& grid)
{
    return isGrid(grid, "MainGrid") || isGrid(grid, "ReportList") || isGrid(grid, "MReportList");
}

int recordIdColumn(const grid::Grid& grid) { return grid.columnNumber(QLatin1String(recordIdColumnKey)); }

// The record id of a record row (row number); 0 for a group row or none.
int32_t rowRecordId(const grid::Grid& grid, int row, int idColumn)
{
    // The tests run left to right, so the row's kind is asked only of a row that exists. An
    // idColumn of 0 comes from a grid without the id column.
    if (row <= 0 || idColumn <= 0 || !grid.rowExists(row) || grid.rowKind(row) != grid::RowKind::Record)
        return 0;
    // A cell that does not hold a whole number fails the conversion and gives 0, the same answer
    // as no record.
    bool ok = false;
    const int32_t id = grid.cellValue(row, idColumn).toInt(&ok);
    return ok ? id : 0;
}

// The ids of the record rows at the positions, in order, skipping what may not be listed.
template <class Positions>
void collectIds(const grid::Grid& grid, Positions&& positions, std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly)
{
    // The caller's list is emptied first, so nothing from an earlier call stays in it.
    ids.clear();
    const int idColumn = recordIdColumn(grid);
    // Positions count from 0 with the header rows first: 1 header row and 5 rows make 6, so 0 to 5
    // are accepted.
    const int end = grid.headerRowCount() + grid.rowCount();
    positions([&](int position) {
        if (position < 0 || position >= end)
            return;
        const int32_t id = rowRecordId(grid, grid.rowAtPosition(position), idColumn);
        // The access lookup runs for each record row, but only when the caller asks for it.
        if (id > 0 && (!accessibleOnly || qeRecordAccessById(id, false, -1) >= 1))
            ids.push_back(id);
    });
    count = int32_t(ids.size());
}

// Both rights are asked for even when a single row is selected. Without a loaded main window or a
// visible menu command the key only beeps.
void deleteByKey()
{
    MainForm* main = MainForm::loaded();
    const bool offered = main && main->mnuRecOp(0)->Visible();
    if (offered && suHasRight(rightDeleteRecords) && suHasRight(rightDeleteMany))
        pvDeleteSelectedRecords(false);
    else
        ui::Beep();
}

// The first shown column of a field (its key a field id above 0), 0 when none.
int32_t firstFieldColumn(const grid::Grid& grid)
{
    // Goes by column number and answers the field id, not the column. The hidden id, flag and
    // dependency columns have negative keys, so they are passed over.
    for (int column = 1; column <= grid.columnCount(); ++column) {
        bool number = false;
        const int32_t fieldId = grid.columnKey(column).toInt(&number);
        if (number && fieldId > 0 && !grid.columnHidden(column))
            return fieldId;
    }
    return 0;
}

void addByKey(grid::Grid& grid)
{
    // The new record takes the form of the open record. With none open (Id -1) the form is clear
    // only when the database has exactly one; otherwise formId stays 0 and the key does nothing.
    int32_t formId = 0;
    if (gDatabase.curRecord.Id != -1)
        formId = gDatabase.curRecord.FormId;
    else if (gDatabase.head.FormCount == 1)
        formId = formAt(0).Id;
    if (formId <= 0)
        return;
    if (!suHasRight(rightAddRecords)
        || ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_block_add")) != 0)
        return;
    // A result of 0 from the form's add step stops the key before any record is made.
    if (frRunOnAdd(frFormIndex(formId), QStringLiteral("list")) == 0)
        return;
    RecordData added = qeNewRecord(gDatabase.curFolder.Id, formId, gCurUser, false, false, QString(), false);
    // A record made above is kept when the grid cannot edit; only the in-cell editing is left out.
    if (added.Id <= 0 || !grid.editingAllowed() || !gFolderViewState.noMainFormArea)
        return;
    if (const int32_t fieldId = firstFieldColumn(grid))
        tsReturnToCellEdit(grid, added.Id, fieldId);
    // The table view state takes over the record, because the local one ends with this call.
    // Registering and setting the field come after the move, so that they work on the stored
    // record.
    gTableViewState.gridEditRecord = std::move(added);
    gTableViewState.editGrid = &grid;
    suRegisterOpenRecord(gTableViewState.gridEditRecord, nullptr);
    // A database without users has no one to name as the editor.
    const bool hasUser = gCurUser >= 0 && size_t(gCurUser) < gDatabase.users.size();
    // A refusal (told) leaves the new record without the mark; its row is edited as made.
    (void)qeSetData(gTableViewState.gridEditRecord, editingUserField,
        hasUser ? QString::number(gDatabase.users[size_t(gCurUser)].Id) : QString(), true, QString());
}

} // namespace

int32_t tsGetCurrentRecordId(const grid::Grid& grid)
{
    if (grid.recordRowCount() == 0)
        return 0;
    return rowRecordId(grid, grid.currentRow(), recordIdColumn(grid));
}

// The grid keeps one flag per row, so its ranges never overlap and no row is listed twice.
void tsGetSelectedRecordIds(const grid::Grid& grid, std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly)
{
    const std::vector<grid::PositionRange> ranges = grid.selectedRanges();
    collectIds(
        grid,
        [&](auto take) {
            // Both ends belong to a range, so first 3 and last 5 give positions 3, 4 and 5.
            for (const grid::PositionRange& range : ranges)
                for (int position = range.first; position <= range.last; ++position)
                    take(position);
        },
        ids, count, accessibleOnly);
}

void tsGetListedRecordIds(const grid::Grid& grid, int32_t& count, std::vector<int32_t>& ids, bool readableOnly)
{
    const int first = grid.headerRowCount();
    const int end = first + grid.rowCount();
    collectIds(
        grid,
        [&](auto take) {
            for (int position = first; position < end; ++position)
                take(position);
        },
        ids, count, readableOnly);
}

void tsGridStepRow(grid::Grid& grid, int16_t direction)
{
    if (direction != 1 && direction != 2)
        return;
    const int position = grid.positionOfRow(grid.currentRow());
    if (position < 0)
        return;
    // The step goes by position, not by row number. When it finds no row number above 0, the
    // current row stays.
    const int row = grid.rowAtPosition(position + (direction == 1 ? -1 : 1));
    if (row > 0)
        grid.setCurrentRow(row);
}

int32_t tsCountSelectedRows(const grid::Grid& grid)
{
    // Positions 4 to 6 count as 6 - 4 + 1 = 3. Group rows count too, so the result can be higher
    // than the number of ids from tsGetSelectedRecordIds.
    int32_t selected = 0;
    for (const grid::PositionRange& range : grid.selectedRanges())
        selected += range.last - range.first + 1;
    return selected;
}

int32_t tsGetRowRecordId(const grid::Grid& grid, int32_t position)
{
    if (position < 0)
        return 0;
    return rowRecordId(grid, grid.rowAtPosition(position), recordIdColumn(grid));
}

void tsMarkRowsUnloaded(grid::Grid& grid)
{
    if (const int flagColumn = grid.columnNumber(QLatin1String(loadedFlagColumnKey))) {
        // Finds flags that differ from 0, so loaded (1) and unavailable (2) rows are both reset.
        // Each search starts one past the last hit, which keeps the loop moving forward.
        for (int position = grid.findRow(QLatin1String(loadedFlagColumnKey), 0, grid::FindMode::Differs, 0); position >= 0;
             position = grid.findRow(QLatin1String(loadedFlagColumnKey), 0, grid::FindMode::Differs, position + 1))
            grid.setCellValue(grid.rowAtPosition(position), flagColumn, 0);
    }
    // Must come before the fill, which passes over rows the grid still counts as filled.
    grid.forgetFilledRows();
    tsFillVisibleRows(grid, true);
}

void tsGridKeyDown(grid::Grid& grid, int16_t keyCode, int16_t)
{
    // While a cell is being edited the keys belong to its editor, so Delete there must not delete
    // records.
    if (gProgram.progressBusy || grid.editMode())
        return;
    if (isGrid(grid, "MainGrid")) {
        if (keyCode == keyDelete)
            deleteByKey();
        else if (keyCode == keyInsert)
            addByKey(grid);
    }
    // Home and End move the current row here, before the row change below reads it.
    if (keyCode == keyHome)
        grid.moveFirst();
    else if (keyCode == keyEnd)
        grid.moveLast();
    switch (keyCode) {
    case keyHome:
    case keyEnd:
    case keyUp:
    case keyDown:
    case keyPageUp:
    case keyPageDown: {
        // The row has already moved by now, so a refusal has nothing to hold back and its answer
        // is dropped.
        bool dummy = false;
        tsGridRowChange(grid, dummy, false, isGrid(grid, "MReportList"), false);
        break;
    }
    default:
        break;
    }
}

void tsGridRowChange(grid::Grid& grid, bool& cancel, bool fromGridEvent, bool stayInFolder, bool keepSelection)
{
    // The row of a refused edit is selected again, in place of the move the grid was making.
    if (gTableViewState.pendingRowSelect != 0) {
        const int32_t pending = gTableViewState.pendingRowSelect;
        // Cleared before the row is selected, so that a row change raised by the selection does
        // not enter this branch again.
        gTableViewState.pendingRowSelect = 0;
        tsSelectRecordRow(grid, pending);
        cancel = true;
        return;
    }
    // During the grid's own selection change the row being moved to is the one that counts.
    const int row = grid.targetRow();
    // A record is shown after a key or other direct call, or when a cell value was changed. A
    // plain grid event only decides whether the move may go on.
    if (!fromGridEvent || gTableViewState.cellValueChanged) {
        const int32_t id = grid.recordRowCount() ? rowRecordId(grid, row, recordIdColumn(grid)) : 0;
        // The record already open is not set again, so moving within its row costs nothing.
        if (id != 0 && id != gDatabase.curRecord.Id) {
            if (neRecordVisible(id)) {
                cancel = !frSetRecord(id, keepSelection, false, stayInFolder);
            } else {
                // The user is told the id, and the row of a record that may not be shown leaves
                // the grid. The move itself is not cancelled.
                suMsgBox(txGetText(555, 1) + QStringLiteral(" ") + QString::number(id), MsgBoxExclamation);
                tsRemoveRecordRow(grid, id);
            }
        }
    } else {
        if (gProgram.progressShown || gImportSourceOpen || gDbClosed != 0)
            return;
        // The current row may not come to rest on a group row.
        if (grid.rowExists(row) && grid.rowKind(row) != grid::RowKind::Record)
            cancel = true;
    }
    tsFillVisibleRows(grid, false);
    if (isMainWindowGrid(grid))
        pvSetRecordOpMenuCaptions(false);
}

// The focus has not left yet, so a refused commit can still keep it in the grid through cancel.
void tsGridValidate(grid::Grid& grid, bool& cancel)
{
    grid.setEditMode(false);
    if (!tsCommitGridEdit())
        cancel = true;
}

void tsGridLostFocus(grid::Grid& grid)
{
    // Only the grid that holds the pending edit may commit it; another grid losing the focus
    // leaves it alone. The result is not used, as the focus is already gone.
    if (gTableViewState.editGrid != &grid)
        return;
    grid.setEditMode(false);
    tsCommitGridEdit();
}

} // namespace korva
