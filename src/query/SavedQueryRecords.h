// Saved queries as formulas reach them: finding one by id and the records it selects.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// True when a saved query with that id exists.
bool neSavedQueryExists(int32_t queryId);

// The id of the saved query with that name (compared without regard to case); -1 when none.
int32_t qeSavedQueryIdByName(const QString& name);

// The index of the saved query in gSavedQueries; -1 when none has the id.
int32_t qeFindSavedQuery(int32_t queryId);

// The ids of the records the saved query at the index selects, the two values answering its
// prompted conditions.
void qeSavedQueryRecords(int32_t queryIndex, const QString& value1, const QString& value2, std::vector<int32_t>& ids,
    int32_t& count);

} // namespace korva
