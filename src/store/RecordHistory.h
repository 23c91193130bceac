// The main window's history of shown records, which the back and forward actions walk.
#pragma once

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int16_t recordHistorySize = 64;

struct RecordHistory {
    std::array<int32_t, recordHistorySize> Ids{}; // 0 for an empty place
    int16_t Position = 0;                          // the place of the record shown now
};

RecordHistory& recordHistory();

// Enters the record shown now: nothing when it is the one at the current place; at the last
// place the history moves one place down (the oldest entry drops out); else the record takes
// the next place and the places after it are emptied.
void noteShownRecord(int32_t recordId);

// Empties the history (a database closes, the program starts afresh).
void clearRecordHistory();

} // namespace korva
