// The records a record command works on.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

// The current record alone when onlyOne, otherwise the selected records of the main record grid
// that the user may read, in row order. count 0 when there are none.
void pvGetCommandRecords(bool onlyOne, int32_t& count, std::vector<int32_t>& ids);

} // namespace korva
