// The records a record command works on.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

// The current record alone when onlyOne, otherwise the records selected in the active record grid
// that the user may read, in row order. count 0 when there are none, and when a selected record
// gives the user less than the change level (the refusal is explained) or is of another form
// than the first (text 1801 tells).
void pvGetCommandRecords(bool onlyOne, int32_t& count, std::vector<int32_t>& ids);

} // namespace korva
