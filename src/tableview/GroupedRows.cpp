#include "tableview/GroupedRows.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/grid/Grid.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"
#include "tableview/GridRows.h"
#include "tableview/GroupSummaries.h"
#include "tableview/TableStyleApply.h"

#include <algorithm>

namespace korva {

namespace {

// Marks the style's copy in the grid once its first style column was widened for the groups.
const QString groupWidenedMarkKey = QStringLiteral("col4_group_resized");
// Each grouping level indents the rows by this much (pixels).
constexpr int groupIndentPixels = 10;

// The caption of a grouping column the style does not show: the name of the field in the
// style's form.
QString groupFieldCaption(const QString& style, int32_t fieldId)
{
    const int16_t formIndex = frFormIndex(ParGetNum(style, QStringLiteral("ts_form_id")));
    return formIndex >= 0 ? frGetElement(fieldId, formAt(formIndex)).Name : QString();
}

// The number of each grouping level's column; a field without a column gets a hidden one.
std::vector<int> groupColumns(grid::Grid& grid, const QString& style, const QStringList& keys)
{
    std::vector<int> columns;
    for (const QString& key : keys) {
        int column = grid.columnNumber(key);
        if (column == 0) {
            column = grid.addColumn(key, groupFieldCaption(style, int32_t(key.toDouble())));
            grid.setColumnHidden(column, true);
        }
        columns.push_back(column);
    }
    return columns;
}

// Fills the cells the grid groups and sums by, for every record row at once: it needs their
// values before any row is seen. A record the user may not read loads empty and keeps them
// empty, so that no group shows its values.
void fillGroupCells(grid::Grid& grid, const std::vector<int>& columns, int32_t count)
{
    RecordData record;
    const int idCell = grid.columnNumber(QLatin1String(recordIdColumnKey)) - 1;
    for (int32_t v = 0; v < count; ++v) {
        const int32_t id = grid.dataValue(v, idCell).toInt();
        if (!neLoadQeRec(id, record, false, false))
            continue;
        const int row = grid.rowOfDataIndex(v);
        for (const int column : columns)
            tsFillCell(grid, record, row, column);
    }
}

void setUpGroups(grid::Grid& grid, const QString& style, const QStringList& levelKeys)
{
    applyGroupLook(grid, style);
    const auto hasColumn = [&grid](const QString& key) { return grid.columnNumber(key) != 0; };
    for (int level = 0; level < int(levelKeys.size()); ++level) {
        // The group is keyed by the field id as a number, which is how the style's columns are.
        const QString key = QString::number(int32_t(levelKeys[level].toDouble()));
        grid.addGroup(groupDefinition(style, level, key, hasColumn));
    }
    grid.setAllGroupsCollapsed(ParGetNum(style, QStringLiteral("ts_collapse")) == 1);

    QString tag = grid.tag();
    if (ParGetNum(tag, groupWidenedMarkKey) != 0)
        return;
    const int column = firstStyleColumn;
    if (column <= grid.columnCount())
        grid.setColumnWidth(column,
            grid.columnWidth(column) + int(levelKeys.size()) * groupIndentPixels * gProgram.twipsPerPixelX);
    ParSet(tag, groupWidenedMarkKey, QStringLiteral("1"));
    grid.setTag(tag);
}

} // namespace

void tsSetRecordRows(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count,
    const std::vector<int32_t>& order, bool loadVisible)
{
    // A grid nobody styled yet gets the rows' own columns from its Tag first.
    if (grid.columnNumber(QLatin1String(recordIdColumnKey)) == 0)
        tsSet(nullptr, grid, grid.tag());
    const QString style = grid.tag();
    const QStringList levelKeys = groupLevelKeys(style);
    const std::vector<int> levelColumns = groupColumns(grid, style, levelKeys);

    grid.removeAllGroups();
    const bool listOrder = order.empty() || order[0] == -1;
    count = std::clamp<int32_t>(count, 0, listOrder ? int32_t(ids.size()) : int32_t(order.size()));
    grid.setRowCount(count);

    std::vector<int> filledColumns = levelColumns;
    if (!levelKeys.isEmpty()) {
        // Summaries are computed from the cells of their columns, so they are filled with the
        // grouping cells; a summary field without a column is left out of the groups.
        for (const QString& key : groupSummaryKeys(style, int(levelKeys.size())))
            if (const int column = grid.columnNumber(key); column != 0) {
                grid.setColumnDataType(column, grid::DataType::Double);
                if (std::find(filledColumns.begin(), filledColumns.end(), column) == filledColumns.end())
                    filledColumns.push_back(column);
            }
    }

    const int idCell = grid.columnNumber(QLatin1String(recordIdColumnKey)) - 1;
    // The loaded flag stays empty, which reads as not loaded: a row costs its id until it is seen.
    std::vector<int32_t> rowIds(static_cast<size_t>(count));
    for (int32_t v = 0; v < count; ++v) {
        const size_t at = listOrder ? size_t(v) : size_t(order[size_t(v)]);
        rowIds[size_t(v)] = at < ids.size() ? ids[at] : 0;
    }
    grid.setDataValues(idCell, rowIds);

    if (!levelKeys.isEmpty()) {
        fillGroupCells(grid, filledColumns, count);
        setUpGroups(grid, style, levelKeys);
    }
    tsApplyHeaderHide(grid);
    if (loadVisible)
        tsFillVisibleRows(grid, false);
}

void tsSetRecordRowsPlain(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count, bool loadVisible)
{
    tsSetRecordRows(grid, ids, count, {-1}, loadVisible);
}

} // namespace korva
