// Ending the batch of a store operation that writes several elements.
#pragma once

#include "store/RecordData.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace korva {

namespace engine {
class Batch;
}

// The ids first to last, handed out one after another to the new elements of a long run (an
// import's records): named by their ends, so that a run of any length holds two numbers.
struct ElementIdRun {
    int32_t first = 0;
    int32_t last = -1; // below first: none
    bool holds(int32_t id) const { return id >= first && id <= last; }
};

// Ends the batch: commits it when every write of it succeeded (written); true when the file
// holds all of it. Otherwise the file keeps none of it (the batch is undone), the cached copies
// of the elements it wrote (elementIds and those of the run) are forgotten, the shown folder is
// read again as the file holds it, and the user is told that the change could not be stored.
[[nodiscard]] bool finishStoreBatch(
    engine::Batch& batch, bool written, const std::vector<int32_t>& elementIds, ElementIdRun run = {});

// Undoes the batch without a word to the user (the caller tells why): the cached copies of the
// elements it wrote are forgotten and the shown folder is read again as the file holds it.
void undoStoreBatch(engine::Batch& batch, const std::vector<int32_t>& elementIds, ElementIdRun run = {});

// The open-record pool's copies of records as they were before a batch changed them: put back
// when the batch is undone, so that the pool holds the records the file keeps.
class PooledCopies {
public:
    // The copies of the records among ids that a pool slot holds.
    explicit PooledCopies(const std::vector<int32_t>& ids);
    // Puts them back into the slots that still hold the same records.
    void restore() const;

private:
    std::vector<std::pair<int32_t, RecordData>> m_slots;
};

} // namespace korva
