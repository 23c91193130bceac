// Finding many records' rows in large record grids at once: while a scope is open, the row of
// a record and the rows that show a record's data through their dependency texts are read from
// maps made with one walk of each grid, rather than by a walk of every row for each record.
// Refreshing a batch of changed records (an update batch's flush) costs the rows once, not once
// a record.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

// Opens a scope for its lifetime; scopes nest, and the maps go when the outermost one closes.
class RecordRowIndexScope {
public:
    RecordRowIndexScope();
    ~RecordRowIndexScope();
    RecordRowIndexScope(const RecordRowIndexScope&) = delete;
    RecordRowIndexScope& operator=(const RecordRowIndexScope&) = delete;
};

bool recordRowIndexOpen();

// Within a scope: the row number of the first row (in display order) that lists the record, 0
// when none does. A grid's maps are made again when record rows were made or removed since, and
// the record map when a row it names no longer lists its record.
int indexedRecordRow(const grid::Grid& grid, int32_t recordId);

// Within a scope: the row numbers whose dependency text names the record ("*id:"), in display
// order at the time the grid's map was made.
std::vector<int> indexedLinkedRows(const grid::Grid& grid, int32_t recordId);

} // namespace korva
