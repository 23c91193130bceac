#include "tableview/CellEdit.h"

namespace korva {

RecordData gCellEditRecord;
grid::Grid* gEditGrid = nullptr;
int32_t gPendingRowSelect = 0;

// Stand-in: the record grids take no typed edits yet, so no in-cell edit is ever pending.
bool tsCommitCellEdit() { return true; }

} // namespace korva
