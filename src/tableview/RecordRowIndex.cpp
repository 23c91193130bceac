/*
 * Answers row look-ups from maps kept per grid handle while a scope is open. A grid's entry is
 * made on first use, and its record map and link map are each built only when first asked for. The
 * entry is thrown away when the grid's row count or number of data slots has changed. Because
 * those counts cannot show every change, found rows are checked against the grid before they are
 * returned. Closing the outermost scope drops all maps, so nothing is carried over to the next
 * batch.
 */
#include "tableview/RecordRowIndex.h"

#include "platform/grid/Grid.h"
#include "tableview/TableStyleApply.h"

#include <unordered_map>

namespace korva {

namespace {

struct GridMaps {
    // The starting values of -1 match no real count, so a new entry is replaced on its first use.
    int rowCount = -1;
    int dataSlots = -1;
    bool recordsMade = false;
    std::unordered_map<int32_t, int> recordRows;
    bool linksMade = false;
    std::unordered_map<int32_t, std::vector<int>> linkedRows;
};

int scopeDepth = 0;
std::unordered_map<qint64, GridMaps>& maps()
{
    static std::unordered_map<qint64, GridMaps> all;
    return all;
}

// The grid's maps, emptied when rows were made or removed since they were made.
GridMaps& mapsOf(const grid::Grid& grid)
{
    GridMaps& entry = maps()[grid.handle()];
    // Both counts are compared, as one can stay the same while the other changes. The two maps are
    // emptied together and rebuilt when next needed.
    if (entry.rowCount != grid.rowCount() || entry.dataSlots != grid.dataSlots())
        entry = GridMaps{grid.rowCount(), grid.dataSlots(), false, {}, false, {}};
    return entry;
}

void makeRecordRows(const grid::Grid& grid, GridMaps& entry)
{
    entry.recordRows.clear();
    entry.recordsMade = true;
    for (int position = grid.headerRowCount(), end = position + grid.rowCount(); position < end; ++position) {
        const int row = grid.rowAtPosition(position);
        const int dataIndex = grid.rowDataIndex(row);
        // Rows without a data index hold no record. For a record listed twice, emplace keeps the
        // row met first, so the topmost one answers.
        if (dataIndex >= 0)
            entry.recordRows.emplace(grid.dataValue(dataIndex, recordIdCell).toInt(), row);
    }
}

// Every "*id:" of a dependency text.
void noteLinks(const QString& deps, int row, GridMaps& entry)
{
    // In "*57:12*57:14*" the first two stars each give id 57, and the last one has no colon after
    // it and ends the walk. Text between star and colon that is not a number is passed over.
    for (qsizetype at = deps.indexOf(u'*'); at >= 0; at = deps.indexOf(u'*', at + 1)) {
        const qsizetype colon = deps.indexOf(u':', at + 1);
        if (colon < 0)
            return;
        bool number = false;
        const int32_t id = deps.mid(at + 1, colon - at - 1).toInt(&number);
        if (number) {
            std::vector<int>& rows = entry.linkedRows[id];
            // The walk finishes one row before the next, so comparing with the last entry is
            // enough to list a row once per record.
            if (rows.empty() || rows.back() != row)
                rows.push_back(row);
        }
    }
}

void makeLinkedRows(const grid::Grid& grid, GridMaps& entry)
{
    entry.linkedRows.clear();
    // Set before the column is looked for, so a grid without dependency texts is not asked again
    // until its entry is renewed.
    entry.linksMade = true;
    if (grid.columnNumber(QLatin1String(dependencyColumnKey)) == 0)
        return;
    for (int position = grid.headerRowCount(), end = position + grid.rowCount(); position < end; ++position) {
        const int row = grid.rowAtPosition(position);
        const int dataIndex = grid.rowDataIndex(row);
        if (dataIndex >= 0)
            noteLinks(grid.dataValue(dataIndex, dependencyCell).toString(), row, entry);
    }
}

bool rowLists(const grid::Grid& grid, int row, int32_t recordId)
{
    return grid.rowExists(row) && grid.rowDataIndex(row) >= 0
        && grid.dataValue(grid.rowDataIndex(row), recordIdCell).toInt() == recordId;
}

} // namespace

RecordRowIndexScope::RecordRowIndexScope() { ++scopeDepth; }

RecordRowIndexScope::~RecordRowIndexScope()
{
    if (--scopeDepth == 0)
        maps().clear();
}

bool recordRowIndexOpen() { return scopeDepth > 0; }

int indexedRecordRow(const grid::Grid& grid, int32_t recordId)
{
    GridMaps& entry = mapsOf(grid);
    if (!entry.recordsMade)
        makeRecordRows(grid, entry);
    auto found = entry.recordRows.find(recordId);
    // The counts can match although the row now holds another record or is gone. The map is then
    // made again once, and the second look-up may find nothing, which gives 0.
    if (found != entry.recordRows.end() && !rowLists(grid, found->second, recordId)) {
        makeRecordRows(grid, entry);
        found = entry.recordRows.find(recordId);
    }
    return found == entry.recordRows.end() ? 0 : found->second;
}

std::vector<int> indexedLinkedRows(const grid::Grid& grid, int32_t recordId)
{
    GridMaps& entry = mapsOf(grid);
    if (!entry.linksMade)
        makeLinkedRows(grid, entry);
    const auto found = entry.linkedRows.find(recordId);
    if (found == entry.linkedRows.end())
        return {};
    // A new list is returned, so the caller can fill cells while going through it without touching
    // the map. Rows that no longer exist are left out.
    std::vector<int> rows;
    for (const int row : found->second)
        if (grid.rowExists(row))
            rows.push_back(row);
    return rows;
}

} // namespace korva
