// Relation grids: the records linked to the shown record.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Fills the grid from the record's links.
void elsFillRelationGrid(
    QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex, int16_t elementIndex);

// The grid's events: a double click or Enter opens the linked record, keys and the mouse run the
// grid's commands and menu, a change of row may be refused through cancel.
void elsGridDblClick(QWidget* window, RecordData& record, int16_t controlIndex);
void elsGridKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode);
void elsGridKeyDown(
    QWidget* window, RecordData& record, int16_t controlIndex, int16_t keyCode, int16_t shift);
void elsGridRowChange(QWidget* window, RecordData& record, int16_t controlIndex, bool& cancel);
void elsGridMouseUp(QWidget* window, RecordData& record, int16_t controlIndex, int16_t button, int16_t shift,
    double x, double y);

} // namespace korva
