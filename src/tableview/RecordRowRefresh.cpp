/*
 * Brings cells up to date after a record's values changed, in two directions. For the record's own
 * row it fills the field's cells and then follows the "&" entries of the row's dependency text to
 * the cells computed from them. For other rows it follows the "*" entries, which name the record a
 * cell takes data from. Cells refilled through "&" entries also renew the dependency text, by way
 * of collecting fields shared in gDatabase.
 */
#include "tableview/RecordRowRefresh.h"

#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "platform/grid/Grid.h"
#include "store/Database.h"
#include "store/FieldDependencies.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"
#include "tableview/GridRows.h"
#include "tableview/RecordRowIndex.h"
#include "tableview/TableStyleApply.h"

namespace korva {

namespace {

constexpr int32_t titleField = -2;

int32_t mainFieldOf(int32_t formId)
{
    // A form that is not found gives 0 as its main field.
    const int16_t index = frFormIndex(formId);
    return index >= 0 ? formAt(index).MainFieldId : 0;
}

// Fills the cell again and lets it add what it reads now to the row's dependency text.
void fillNotingDependencies(grid::Grid& grid, const RecordData& record, int row, int column)
{
    const int dataIndex = grid.rowDataIndex(row);
    gDatabase.depCollecting = -1;
    // Collecting starts from the row's present text, so entries noted for its other cells survive
    // when the text is written back. The collecting state is global and must be switched off again
    // after the fill, or later fills would still run with it on.
    gDatabase.depText = grid.dataValue(dataIndex, dependencyCell).toString();
    gDatabase.depRecordId = record.Id;
    tsFillCell(grid, record, row, column);
    grid.setDataValue(dataIndex, dependencyCell, gDatabase.depText);
    gDatabase.depCollecting = 0;
}

// Redraws the cells whose dependency entries "&" key ":" target "&" say they read the column's
// field.
void refreshDependentCells(grid::Grid& grid, const RecordData& record, int row, const QString& key)
{
    const QString deps = grid.dataValue(grid.rowDataIndex(row), dependencyCell).toString();
    const QString search = u'&' + key + u':';
    // The search works on a copy of the text, as each fill may rewrite the stored one. It moves on
    // by one character because neighbouring entries can share an "&": in "&12:15&12:16&" the "&"
    // after 15 also opens the entry for 16.
    for (qsizetype at = deps.indexOf(search); at >= 0; at = deps.indexOf(search, at + 1)) {
        const qsizetype start = at + search.size();
        const qsizetype end = deps.indexOf(u'&', start);
        const QString target = deps.mid(start, end < 0 ? -1 : end - start);
        if (tsGridHasColumn(grid, target))
            fillNotingDependencies(grid, record, row, grid.columnNumber(target));
    }
}

} // namespace

bool tsRefreshRecordRow(grid::Grid& grid, const RecordData& record, int32_t fieldId)
{
    const int row = tsFindRecordRow(grid, record.Id);
    if (row == 0)
        return false;
    if (fieldId == -1) {
        tsFillRowCells(grid, row, record);
        return true;
    }
    const int32_t mainField = mainFieldOf(record.FormId);
    for (int column = firstStyleColumn; column <= grid.columnCount(); ++column) {
        const QString key = grid.columnKey(column);
        const int32_t columnField = key.toInt();
        // Does not stop at the first match: when the main field 12 changes, both column "12" and
        // the title column "-2" are filled.
        if (columnField != fieldId && !(columnField == titleField && fieldId == mainField))
            continue;
        tsFillCell(grid, record, row, column);
        // While a formula error is shown, formulas are not computed again, in forms or here.
        if (gFormulaState.formulaErrorPending == 0)
            refreshDependentCells(grid, record, row, key);
    }
    // Cell writes redraw the grid where they show.
    return true;
}

void tsRefreshLinkedRows(grid::Grid& grid, int32_t recordId)
{
    // The leading star keeps record 5 from matching "*15:".
    const QString prefix = u'*' + QString::number(recordId) + u':';
    const auto refreshRow = [&grid, &prefix](int row) {
        const int dataIndex = grid.rowDataIndex(row);
        RecordData record;
        // Each row shows its own record, so that one is loaded, not the changed one. A row whose
        // record cannot be loaded keeps its cells.
        if (!neLoadQeRec(grid.dataValue(dataIndex, recordIdCell).toInt(), record, false, false))
            return;
        const QString deps = grid.dataValue(dataIndex, dependencyCell).toString();
        // The closing star makes the column key match whole: "*57:12*" is not found in "*57:123*".
        for (int column = firstStyleColumn; column <= grid.columnCount(); ++column)
            if (deps.contains(prefix + grid.columnKey(column) + u'*'))
                tsFillCell(grid, record, row, column);
    };
    if (recordRowIndexOpen()) {
        for (const int row : indexedLinkedRows(grid, recordId))
            refreshRow(row);
        return;
    }
    // Each search starts one position below the last hit, so a row is refreshed once and the loop
    // moves on even though its text still matches.
    for (int position = grid.findRow(QLatin1String(dependencyColumnKey), prefix, grid::FindMode::Contains); position >= 0;
         position = grid.findRow(QLatin1String(dependencyColumnKey), prefix, grid::FindMode::Contains, position + 1))
        refreshRow(grid.rowAtPosition(position));
}

} // namespace korva
