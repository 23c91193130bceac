#include "store/RecordReadPlan.h"

#include "platform/engine/Engine.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"

#include <algorithm>
#include <utility>

namespace korva {

namespace {

// How far past the last batch a record of the plan is looked for: the pass reads in the plan's
// order, and what it passes over (records it leaves out) stays within this.
constexpr size_t lookAhead = 4096;
// How many of the plan's records one batch looks through for records the caches do not hold.
constexpr size_t batchScan = 16 * size_t(engine::readAheadBatch);

struct ReadPlan {
    std::vector<int32_t> ids;
    int32_t number = 0;
    size_t batchBegin = 0; // the batch handed to the engine came from ids[batchBegin, batchEnd)
    size_t batchEnd = 0;
    size_t next = 0; // the pass's place in the batch: after the record it read last
};

ReadPlan& readPlan()
{
    static ReadPlan plan;
    return plan;
}

bool cached(int32_t recordId) { return recordCacheSlot(recordId) >= 0 || findOpenRecordSlot(recordId) >= 0; }

// Hands the engine the records from ids[from] on that the caches do not hold, ids[from] first:
// the batch the pass comes to and, when that one is full, the batch after it, which a client asks
// for while the pass goes through the first.
void handBatch(ReadPlan& plan, size_t from)
{
    std::vector<int32_t> batch{plan.ids[from]};
    size_t end = from + 1;
    // Up to count records, looking through the plan as far as scanEnd.
    const auto collect = [&](size_t count, size_t scanEnd) {
        const size_t last = std::min(plan.ids.size(), scanEnd);
        for (; end < last && batch.size() < count; ++end)
            if (!cached(plan.ids[end]))
                batch.push_back(plan.ids[end]);
    };
    collect(size_t(engine::readAheadBatch), from + batchScan);
    plan.batchBegin = plan.next = from;
    plan.batchEnd = end;
    if (batch.size() == size_t(engine::readAheadBatch))
        collect(2 * size_t(engine::readAheadBatch), end + batchScan);
    engine::ffReadAhead(batch.data(), int32_t(batch.size()));
}

} // namespace

int32_t planRecordReads(std::vector<int32_t> ids)
{
    ReadPlan& plan = readPlan();
    // A local read costs one lookup by id, which a batch would not make cheaper.
    plan.ids = engine::ffReadsRemotely() ? std::move(ids) : std::vector<int32_t>{};
    plan.batchBegin = plan.batchEnd = plan.next = 0;
    engine::ffReadAhead(nullptr, 0);
    return ++plan.number;
}

void endRecordReads(int32_t number)
{
    ReadPlan& plan = readPlan();
    if (number != plan.number || plan.ids.empty())
        return;
    plan.ids = {};
    plan.batchBegin = plan.batchEnd = plan.next = 0;
    engine::ffReadAhead(nullptr, 0);
}

void prepareRecordRead(int32_t recordId)
{
    ReadPlan& plan = readPlan();
    const auto at = [&plan](size_t index) { return plan.ids.begin() + std::ptrdiff_t(index); };
    // In the batch the engine holds: the record the pass came to last (a check of a record and its
    // read ask for it in turn), else looked for from where the pass is.
    if (plan.next > plan.batchBegin && plan.ids[plan.next - 1] == recordId)
        return;
    for (const auto& [first, last] : {std::pair{plan.next, plan.batchEnd}, std::pair{plan.batchBegin, plan.next}}) {
        if (const auto found = std::find(at(first), at(last), recordId); found != at(last)) {
            plan.next = size_t(found - plan.ids.begin()) + 1;
            return;
        }
    }
    // Records the pass read from the caches since are passed over: they may be many.
    size_t from = plan.batchEnd;
    while (from < plan.ids.size() && cached(plan.ids[from]))
        ++from;
    const auto last = at(std::min(plan.ids.size(), from + lookAhead));
    if (const auto found = std::find(at(from), last, recordId); found != last)
        handBatch(plan, size_t(found - plan.ids.begin()));
}

} // namespace korva
