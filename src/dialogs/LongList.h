// A growable list of 32-bit whole numbers.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

// Items holds room beyond Count; only indices 0 to Count - 1 are values. A list whose
// Initialised flag is off is empty.
struct LongList {
    bool Initialised = false;
    std::vector<int32_t> Items;
    int32_t Count = 0;
};

// Appends the value: a new list starts with room for 21 values; a list with fewer than two
// free places grows to room for Count + 16, keeping its values.
void suAppendLong(LongList& list, int32_t value);

} // namespace korva
