// Relation grids: the records linked to the shown record.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Fills the grid from the record's links.
void elsFillRelationGrid(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex,
    int16_t elementIndex);

} // namespace korva
