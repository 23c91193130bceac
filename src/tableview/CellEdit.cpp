#include "tableview/CellEdit.h"

namespace korva {

RecordData gGridEditRecord;
grid::Grid* gEditGrid = nullptr;
int32_t gPendingRowSelect = 0;

// Stand-in: the record grids take no typed edits yet; every edit is refused.
void tsGridBeforeCellEdit(grid::Grid&, int, int, int16_t, bool& cancel) { cancel = true; }

// Stand-in: no edit is ever opened, so none ends.
void tsGridAfterCellEdit(QWidget*, grid::Grid&, int, int) { }

// Stand-in: no in-cell edit is ever pending.
bool tsCommitGridEdit() { return true; }

// Stand-in: no in-cell edit is ever reopened.
void tsReturnToCellEdit(grid::Grid&, int32_t, int32_t) { }

} // namespace korva
