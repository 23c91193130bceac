// What a deletion of records does to the windows that show them: their record windows close,
// their rows leave the record grids and the relation grids.
#pragma once

#include <cstdint>
#include <vector>

class QObject;

namespace korva {

// The record window that holds an open record (its pool slot's holder) closes, without saving
// with withoutSaving; any other holder stays.
void closeDeletedRecordWindow(QObject* holder, bool withoutSaving);
// Rows that show the record's data are drawn again and its own row goes, in the main window's
// grids and in the relation grids of every window that holds a record.
void removeDeletedRecordFromViews(int32_t recordId);
// After a bulk deletion the rows of the deleted records take no room and are never filled
// again; the grids are not rebuilt row by row.
void hideDeletedRecordRows(const std::vector<int32_t>& ids);

} // namespace korva
