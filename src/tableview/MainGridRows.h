// Rows of the main window's record grid (until it exists, the record ids of RecordRows.h).
#pragma once

#include <cstdint>

namespace korva {

struct RecordData;

// Appends an empty row for the record.
void tsAddRecordRow(int32_t recordId);
// The record's row (the first record's is 1), 0 when it has none.
int32_t tsFindRecordRow(int32_t recordId);
// Makes the record's row the grid's selection when it has one.
void tsSelectRecordRow(int32_t recordId);
// Redraws the record's row (field -1: the whole row).
void tsRefreshRecordRow(const RecordData& record, int32_t fieldId);
// Selects the rows from first to last as one range.
void selectRowRange(int32_t firstRow, int32_t lastRow);
// Fills the cells of the rows now visible; with refresh also those filled before.
void tsFillVisibleRows(bool refresh);
// Switches the grid's redrawing off and on.
void setGridRedraw(bool on);

} // namespace korva
