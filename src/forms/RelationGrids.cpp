#include "forms/RelationGrids.h"

namespace korva {

// Stand-in: the grid stays empty until relation grids list linked records.
void elsFillRelationGrid(QWidget*, RecordData&, int16_t, int16_t, int16_t) {}

} // namespace korva
