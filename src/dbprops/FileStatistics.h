// What the statistics page counts in the database file, its verdict and its report.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace engine {
struct ElementSlot;
}

// How a slot of the file is classed (and coloured on the map).
enum class SlotClass {
    NotAllocated, // not drawn, not counted
    Used,         // a live element
    FreeA,        // the slot of a deleted element
    FreeB,        // free space of the engine's second kind (our engine has none)
};

struct FileStatistics {
    int32_t elementNumber = 0; // the element ids run from 1 to this number minus 1
    double fileBytes = 0;
    int64_t used = 0, freeA = 0, freeB = 0;
    int64_t records = 0, folders = 0, storedFiles = 0;
};

// Classes the slot and counts it.
SlotClass countSlot(FileStatistics& stats, const engine::ElementSlot& slot);

// 2 when defragmenting is advisable (the free slots, the first kind weighed 0.7, at least as
// many as the used ones, in a file of 100 element numbers or more), else 1.
int16_t defragVerdict(const FileStatistics& stats);

// The size in kilobytes with one decimal, cut off, and " Kb": 1,000,000 bytes are "976.5 Kb".
QString kilobytesText(double bytes);

// The report of the page, lines separated by CR LF.
QString statisticsReport(const FileStatistics& stats);

} // namespace korva
