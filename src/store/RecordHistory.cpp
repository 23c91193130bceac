/*
 * Keeps one list of shown record ids for the whole program, with a position in it; a new record
 * shown from an earlier place cuts off what lay ahead.
 */
#include "store/RecordHistory.h"

#include <algorithm>

namespace korva {

RecordHistory& recordHistory()
{
    static RecordHistory history;
    return history;
}

void noteShownRecord(int32_t recordId)
{
    RecordHistory& h = recordHistory();
    h.Position = std::clamp<int16_t>(h.Position, 0, recordHistorySize - 1);
    if (h.Ids[size_t(h.Position)] == recordId)
        return;
    if (h.Position == recordHistorySize - 1) {
        std::move(h.Ids.begin() + 1, h.Ids.end(), h.Ids.begin());
        h.Ids.back() = recordId;
        return;
    }
    // Position starts at 0, so the first record shown after a clear lands in place 1 and place 0
    // stays 0.
    ++h.Position;
    h.Ids[size_t(h.Position)] = recordId;
    std::fill(h.Ids.begin() + h.Position + 1, h.Ids.end(), 0);
}

void clearRecordHistory() { recordHistory() = RecordHistory{}; }

} // namespace korva
