// Relation grids: the records linked to the shown record, the grid's events and the lookup
// elements that show a field of the grid's current record.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct ElementDef;
struct RecordData;
namespace grid {
class Grid;
}

// Fills the grid from the record's links, in the order of the element's "ts_sort", and moves to
// the first row; the lookups follow without the element's event 1.
void elsFillRelationGrid(
    QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex, int16_t elementIndex);
// Shows on every relational lookup element of the window's form that follows the grid (by its
// element id) the chosen field of the grid's current record; empty when there is none.
void frUpdateGridLookups(QWidget* window, int32_t gridElementId, int16_t controlIndex);

// The grid's events: a double click or Enter opens the linked record, Insert and Delete link and
// unlink (or create and delete), the right button opens the element menu, a change of row
// updates the lookups and runs event 1.
void elsGridDblClick(QWidget* window, RecordData& record, int16_t controlIndex);
void elsGridKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode);
void elsGridKeyDown(
    QWidget* window, RecordData& record, int16_t controlIndex, int16_t keyCode, int16_t shift);
void elsGridRowChange(QWidget* window, RecordData& record, int16_t controlIndex, bool& cancel);
void elsGridMouseUp(QWidget* window, RecordData& record, int16_t controlIndex, int16_t button, int16_t shift,
    double x, double y);

// A relation grid of a window found from its control index: its form and element indexes in
// gForms and the grid itself; element and grid are nullptr when the window has none there.
struct RelationGridRef {
    int16_t formIndex = -1;
    int16_t elementIndex = -1;
    const ElementDef* element = nullptr;
    grid::Grid* grid = nullptr;
};
RelationGridRef relationGridOf(QWidget* window, int16_t formIndex, int16_t controlIndex);

// The record id of the row the grid is on, or moving to while its row change is answered; 0
// when there is none or it is a group row.
int32_t relationGridRecordId(const grid::Grid& grid);

// The last mouse release on any relation grid, in twips of the grid (read by the next double
// click or Enter on any relation grid).
struct GridMousePoint {
    double x = 0;
    double y = 0;
};
// Back to the start state (tests).
void resetRelationGrids();

} // namespace korva
