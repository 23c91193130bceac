// Reading ahead for a pass over records whose order is known before it starts: a folder walk, a
// report, an export, a script's loop over records. When the pass comes to a record that neither
// the open-record pool nor the record cache holds, the store hands the engine the next batch of
// the pass's records that they do not hold, so that a client of a sharing server fetches the
// batch in one request; the server still checks every record of it as it checks a record read
// alone. Records read from the caches cost no request and are left out of the batches, however
// many the pass passes over. While the pass goes through a batch, the client asks for the next
// one. A pass over the local file needs no plan. One plan is followed at a time: a later one
// replaces it.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

// Starts following the pass over ids, in their order; answers the plan's number.
int32_t planRecordReads(std::vector<int32_t> ids);
// Stops following the plan of that number, when it is still the one followed.
void endRecordReads(int32_t plan);
// The engine is about to be asked for the record: a record of the plan that no batch handed to
// the engine holds starts the next batch.
void prepareRecordRead(int32_t recordId);

// The plan of a pass for as long as the pass runs.
class RecordReadPlan {
public:
    explicit RecordReadPlan(std::vector<int32_t> ids)
        : m_plan(planRecordReads(std::move(ids)))
    {
    }
    ~RecordReadPlan() { endRecordReads(m_plan); }
    RecordReadPlan(const RecordReadPlan&) = delete;
    RecordReadPlan& operator=(const RecordReadPlan&) = delete;

private:
    int32_t m_plan;
};

} // namespace korva
