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
