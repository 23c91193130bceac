// An edit typed into the cells of a record grid's row, saved when the edit ends.
#pragma once

#include "platform/grid/Grid.h"
#include "store/RecordData.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace korva {

struct ElementDef;

// The record whose row is being edited in a grid's cells, and that grid; no edit is pending
// while the record's Id is 0 or below. The record is a handle on the open-record pool. The grid
// may close while its edit is pending (a record window's relation grid): it then reads null.
extern RecordData gGridEditRecord;
extern QPointer<grid::Grid> gEditGrid;
// The record whose row the next row change of a record grid selects again (a save check put
// the focus on one of its fields); 0 for none. The main window's short timer clears it.
extern int32_t gPendingRowSelect;
// Set when an in-cell edit stored a changed value; the main window's short timer clears it.
extern bool gCellValueChanged;

// Before the grid opens its editor on the cell (row number, column number; startValue the code
// of the typed character, 0 otherwise): cancel refuses the edit.
void tsGridBeforeCellEdit(grid::Grid& grid, int row, int column, int16_t startValue, bool& cancel);
// After the grid's editor closed on the cell: the typed value goes into the record.
void tsGridAfterCellEdit(QWidget* window, grid::Grid& grid, int row, int column);
// Ends a pending in-cell edit: the record is checked and saved. False when it was refused (it
// stays pending).
bool tsCommitGridEdit();
// Selects the record's row, moves to the field's column and opens the editor there again.
void tsReturnToCellEdit(grid::Grid& grid, int32_t recordId, int32_t fieldId);

// The value a text typed into a cell of the element stores: dates as "yyyy-mm-dd" and times as
// "hh:mm:ss" ("" when the text names none, or a date holds a time of day), flags as "1" or "",
// numbers in their plain form. None for a text a number field refuses: the field keeps its value.
std::optional<QString> cellEditStoredValue(const ElementDef& element, const QString& typed);

} // namespace korva
