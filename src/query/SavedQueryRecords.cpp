#include "query/SavedQueryRecords.h"

#include "store/DbHead.h"

namespace korva {

namespace {

int32_t savedQueryCount() { return std::clamp<int32_t>(gSavedQueryCount, 0, savedQuerySlots); }

} // namespace

bool neSavedQueryExists(int32_t queryId) { return qeFindSavedQuery(queryId) >= 0; }

int32_t qeFindSavedQuery(int32_t queryId)
{
    for (int32_t i = 0; i < savedQueryCount(); ++i)
        if (gSavedQueries[size_t(i)].Id == queryId)
            return i;
    return -1;
}

int32_t qeSavedQueryIdByName(const QString& name)
{
    for (int32_t i = 0; i < savedQueryCount(); ++i)
        if (gSavedQueries[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return gSavedQueries[size_t(i)].Id;
    return -1;
}

// Selecting records by a saved query's rule set comes with the query engine; until then a query
// selects none.
void qeSavedQueryRecords(int32_t, const QString&, const QString&, std::vector<int32_t>& ids, int32_t& count)
{
    ids.clear();
    count = 0;
}

} // namespace korva
