#include "forms/RelationGrids.h"

namespace korva {

// Stand-in: the grid stays empty until relation grids list linked records.
void elsFillRelationGrid(QWidget*, RecordData&, int16_t, int16_t, int16_t) { }

// Stand-in: opening linked records, the grid's keys and its menu come with the relation grids;
// their events change nothing and refuse no row change.
void elsGridDblClick(QWidget*, RecordData&, int16_t) { }
void elsGridKeyPress(QWidget*, RecordData&, int16_t, int) { }
void elsGridKeyDown(QWidget*, RecordData&, int16_t, int16_t, int16_t) { }
void elsGridRowChange(QWidget*, RecordData&, int16_t, bool&) { }
void elsGridMouseUp(QWidget*, RecordData&, int16_t, int16_t, int16_t, double, double) { }

} // namespace korva
