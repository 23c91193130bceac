/*
 * Fills the rows of record grids as they come into view and finds, adds, removes and selects rows
 * by record id. A row starts with its record id and a load flag; loading it reads the record,
 * checks access and the picker filter, and then fills the cells or hides the row. The flag keeps a
 * row from being loaded twice until tsRedrawRecordRow resets it. Row numbers and display positions
 * are different measures here, and callers must convert between them. One global flag stops a fill
 * from starting inside another.
 */
#include "tableview/GridRows.h"

#include "common/IntMap.h"
#include "common/ParamString.h"
#include "formula/FormulaFields.h"
#include "platform/grid/Grid.h"
#include "query/RuleTest.h"
#include "records/PickerState.h"
#include "records/RecordsState.h"
#include "store/Database.h"
#include "store/FieldDependencies.h"
#include "store/FieldText.h"
#include "store/FileBytes.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "tableview/GridSelection.h"
#include "tableview/IconList.h"
#include "tableview/RecordRowIndex.h"
#include "tableview/RuleColors.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableViewState.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

namespace {

constexpr int lastRowPosition = 2000000;
constexpr int32_t formIconField = -3;
// Name of the dynamic property that marks a grid whose rowsNeeded signal is already connected.
const char* const fillerProperty = "korvaRowFiller";

// One fill at a time, for every grid: the dependency notes and the formula cache are shared.
bool gFilling = false;

// Passes each record unless the grid is the one the filter names and its rules have no error.
bool passesPickerFilter(const grid::Grid& grid, const RecordData& record)
{
    if (gRecordsState.pickerFilterGrid.isEmpty() || grid.objectName() != gRecordsState.pickerFilterGrid
        || gRecordsState.pickerRuleFilter.ErrorFlag)
        return true;
    return qeTestRecord(record, gRecordsState.pickerRuleFilter, gPickerVars);
}

// Showing a form's icon may have added it to the menu images the grid draws from.
void takeIconsWhenShown(grid::Grid& grid)
{
    if (grid.columnNumber(QString::number(formIconField)) != 0)
        tsTakeMenuImages(grid);
}

// Loads the rows at the positions, with one level of the formula cache around them all.
void loadRows(grid::Grid& grid, const QList<int>& positions)
{
    // The old value comes back on any way out of the function. While it is true, tsFillVisibleRows
    // and the rowsNeeded handler return at once.
    QScopedValueRollback filling(gFilling, true);
    mathCacheBegin();
    for (const int position : positions)
        tsLoadRow(grid, position);
    mathCacheEnd();
    takeIconsWhenShown(grid);
}

int clampedPosition(int position) { return std::clamp(position, 0, lastRowPosition); }

} // namespace

void tsFillVisibleRows(grid::Grid& grid, bool refresh)
{
    if (gFilling)
        return; // the grid asks for what is still missing when it is drawn
    // Drawing stays off while rows are filled and hidden, and the caller's setting is restored at
    // the end, so this also works inside a caller that had switched drawing off.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    int firstSeen = grid.firstVisiblePosition();
    int lastSeen = grid.lastVisiblePosition();
    if (firstSeen != -1 || lastSeen != -1) {
        // Rows found unavailable are hidden and bring others into view: go on until the last
        // position in view stays where it was.
        for (int last = clampedPosition(lastSeen);;) {
            // Say positions 10 to 30 are in view and four of them get hidden, so that the view now
            // ends at 34: the next pass takes 10 to 34, skips the rows already handled and loads
            // the four new ones. A pass that leaves the end in place is the last.
            QList<int> positions;
            for (int position = clampedPosition(firstSeen); position <= last; ++position)
                positions << position;
            loadRows(grid, positions);
            lastSeen = grid.lastVisiblePosition();
            if (clampedPosition(lastSeen) == last)
                break;
            firstSeen = grid.firstVisiblePosition();
            last = clampedPosition(lastSeen);
        }
        if (refresh)
            grid.refresh();
    }
    if (grid.redraw() != redraw)
        grid.setRedraw(redraw);
}

// Loads the row at a display position if it is still marked as not loaded. Header positions, rows
// of other kinds and rows already handled are left as they are, so it may be called for a whole
// range without checks.
void tsLoadRow(grid::Grid& grid, int position)
{
    const int row = grid.rowAtPosition(position);
    if (row == 0 || grid.rowKind(row) != grid::RowKind::Record)
        return;
    const int dataIndex = grid.rowDataIndex(row);
    const int32_t id = grid.dataValue(dataIndex, recordIdCell).toInt();
    if (id <= 0 || grid.dataValue(dataIndex, loadedFlagCell).toInt() != int(RowLoad::NotLoaded))
        return;
    RecordData record;
    // Visibility is asked by id before the record is read; the access test and the picker filter
    // below need the loaded record.
    if (!neRecordVisible(id) || !neLoadQeRec(id, record, false, false)) {
        tsMarkRowUnavailable(grid, position);
        return;
    }
    if (!qeRecNoAccess(record) && passesPickerFilter(grid, record))
        tsFillRowCells(grid, row, record);
    else
        tsMarkRowUnavailable(grid, position);
}

void tsMarkRowUnavailable(grid::Grid& grid, int position)
{
    const int row = grid.rowAtPosition(position);
    if (row == 0)
        return;
    grid.setRowHidden(row, true);
    // Hiding alone would not be enough: without this flag the next fill would read the record and
    // refuse it again.
    grid.setDataValue(grid.rowDataIndex(row), loadedFlagCell, int(RowLoad::Unavailable));
}

void tsMarkRecordRowUnavailable(grid::Grid& grid, int32_t recordId)
{
    if (const int row = tsFindRecordRow(grid, recordId); row > 0)
        tsMarkRowUnavailable(grid, grid.positionOfRow(row));
}

bool tsRedrawRecordRow(grid::Grid& grid, int32_t recordId)
{
    const int row = tsFindRecordRow(grid, recordId);
    if (row == 0)
        return false;
    // Both steps must come before the load: the flag would otherwise make tsLoadRow return at
    // once, and a row hidden earlier would stay hidden. The load may hide the row again, so true
    // means that the record is listed, not that it can be seen.
    grid.setRowHidden(row, false);
    grid.setDataValue(grid.rowDataIndex(row), loadedFlagCell, int(RowLoad::NotLoaded));
    tsLoadRow(grid, grid.positionOfRow(row));
    return true;
}

void tsFillRowCells(grid::Grid& grid, int row, const RecordData& record)
{
    // Notes on what the cells depend on are collected from here until all columns are filled, then
    // kept with the row. The notes live in the shared database object, so two rows must not be
    // filled at the same time.
    gDatabase.depCollecting = -1;
    gDatabase.depText.clear();
    gDatabase.depRecordId = record.Id;
    for (int column = firstStyleColumn; column <= grid.columnCount(); ++column)
        tsFillCell(grid, record, row, column);
    gDatabase.depCollecting = 0;
    const int dataIndex = grid.rowDataIndex(row);
    grid.setDataValue(dataIndex, loadedFlagCell, int(RowLoad::Loaded));
    grid.setDataValue(dataIndex, dependencyCell, gDatabase.depText);
}

void tsFillCell(grid::Grid& grid, const RecordData& record, int row, int column)
{
    const int32_t fieldId = grid.columnKey(column).toInt(); // no number reads as 0
    const int dataIndex = grid.rowDataIndex(row);
    if (dataIndex < 0)
        return;
    // Columns count from 1 and data cells from 0, so column 5 writes cell 4.
    const int cell = column - 1;
    const auto handle = int32_t(grid.handle());
    // A style shows the fields of its own form only; one for every form its system columns.
    if (fieldId > 0 && record.FormId != txIntMapGet(gTableViewState.gridFormIds, handle, false)) {
        // Written as empty instead of skipped, so no earlier value stays in the cell.
        grid.setDataValue(dataIndex, cell, QString());
        return;
    }
    const grid::DataType type = grid.columnDataType(column);
    // Picture columns take the file's bytes and leave here, without text, password masking or rule
    // colors.
    if (type == grid::DataType::Picture) {
        grid.setDataValue(dataIndex, cell, neFileValueBytes(qeGetData(record, fieldId)));
        return;
    }
    gDatabase.depTargetField = fieldId;
    // Masking is switched on for this one text and off right after it, so other callers are not
    // affected.
    gDatabase.maskNextPassword = 1;
    const QString text = qeFieldText(record, fieldId, false, type == grid::DataType::Double, QString());
    gDatabase.maskNextPassword = 0;
    grid.setDataValue(dataIndex, cell, text);
    if (txIntMapGet(gTableViewState.gridNoColorRules, handle, false) != 1)
        tsPaintRuleColors(grid, row, column, record, fieldId);
}

// Answers the record's row number, or 0 when it is not listed. The ways to find it go from cheap
// to costly: the open index, the current row, the neighbors of the last hit, then a search. The
// last hit is shared by all grids, but each guess is checked against the record id, so an outdated
// one costs just the search.
int tsFindRecordRow(const grid::Grid& grid, int32_t recordId)
{
    if (grid.rowCount() == 0 || recordId <= 0)
        return 0;
    if (recordRowIndexOpen()) {
        const int row = indexedRecordRow(grid, recordId);
        gTableViewState.lastFoundRowPos = row > 0 ? grid.positionOfRow(row) : -1;
        return row;
    }
    // The record of the current row (a key, a click or the scroll bar moved there) is found at
    // that row, and walking a list in order finds each next row beside the last one, without a
    // search: a search per Page Down grew with the rows above the current one.
    if (const int current = grid.positionOfRow(grid.currentRow()); current >= 0 && tsGetRowRecordId(grid, current) == recordId) {
        gTableViewState.lastFoundRowPos = current;
        return grid.currentRow();
    }
    // After a hit at position 7 this tries 8, 7 and then 6, which suits walking down a list.
    if (gTableViewState.lastFoundRowPos != -1)
        for (const int position : { gTableViewState.lastFoundRowPos + 1, gTableViewState.lastFoundRowPos,
                 gTableViewState.lastFoundRowPos - 1 })
            if (tsGetRowRecordId(grid, position) == recordId) {
                gTableViewState.lastFoundRowPos = position;
                return grid.rowAtPosition(position);
            }
    gTableViewState.lastFoundRowPos
        = grid.findRow(QLatin1String(recordIdColumnKey), recordId, grid::FindMode::Equals);
    // The search answers a position, which must be turned into a row number; a failed search
    // leaves a negative position and gives 0.
    return gTableViewState.lastFoundRowPos >= 0 ? grid.rowAtPosition(gTableViewState.lastFoundRowPos) : 0;
}

// For a style with both settings on, the header row shows just while the grid has rows. It depends
// on the row count, so it has to be called again after each row added or removed.
void tsApplyHeaderHide(grid::Grid& grid)
{
    const QString& style = grid.tag();
    if (ParGetNum(style, QStringLiteral("ts_header_hide")) == 1 && ParGetNum(style, QStringLiteral("ts_header")) == 1)
        grid.setHeaderRowCount(grid.rowCount() > 0 ? 1 : 0);
}

int tsAddRecordRow(grid::Grid& grid, int32_t recordId)
{
    if (grid.columnNumber(QLatin1String(recordIdColumnKey)) == 0)
        tsSet(nullptr, grid, QString()); // a grid never styled gets the row layout
    // The row gets just its record id here; the other cells are filled when the row is loaded.
    const int row = grid.appendRow(QString::number(recordId), u';');
    tsApplyHeaderHide(grid);
    return row;
}

bool tsRemoveRecordRow(grid::Grid& grid, int32_t recordId)
{
    const int row = tsFindRecordRow(grid, recordId);
    if (row == 0)
        return false;
    grid.removeRow(row);
    tsApplyHeaderHide(grid);
    return true;
}

// A record that is not listed leaves the current row where it was.
void tsSelectRecordRow(grid::Grid& grid, int32_t recordId)
{
    if (const int row = tsFindRecordRow(grid, recordId); row != 0)
        grid.setCurrentRow(row);
}

bool tsGridHasColumn(const grid::Grid& grid, const QString& key) { return grid.columnNumber(key) != 0; }

bool tsRowExists(const grid::Grid& grid, int row) { return grid.rowExists(row); }

void tsFillRowsAsShown(grid::Grid& grid)
{
    // A second call must not connect again, or each request for rows would be handled twice.
    if (grid.property(fillerProperty).toBool())
        return;
    grid.setProperty(fillerProperty, true);
    // The grid is also the connection's context, so the connection ends with the grid and the
    // captured reference is not used after it.
    QObject::connect(&grid, &grid::Grid::rowsNeeded, &grid, [&grid](const QList<int>& rows) {
        if (gFilling)
            return;
        QList<int> positions;
        positions.reserve(rows.size());
        // The signal brings row numbers, while loadRows works with positions.
        for (const int row : rows)
            positions << grid.positionOfRow(row);
        loadRows(grid, positions);
    });
}

} // namespace korva
