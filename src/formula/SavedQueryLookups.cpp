/*
 * Searches the used slots of the list from the front, so the first of several equal ids or names
 * wins.
 */
#include "formula/SavedQueryLookups.h"

#include "store/Database.h"
#include "store/DbHead.h"

#include <algorithm>

namespace korva {

// The clamp keeps the loops below inside the slots whatever count is stored.
int32_t savedQueryCount() { return std::clamp<int32_t>(gDatabase.head.SavedQueryCount, 0, savedQuerySlots); }

bool neSavedQueryExists(int32_t queryId) { return qeFindSavedQuery(queryId) >= 0; }

int32_t qeFindSavedQuery(int32_t queryId, bool notFoundMinusOne)
{
    for (int32_t i = 0; i < savedQueryCount(); ++i)
        if (gDatabase.head.SavedQueries[size_t(i)].Id == queryId)
            return i;
    // A caller that asks for 0 cannot tell a miss from a match in the first slot.
    return notFoundMinusOne ? -1 : 0;
}

int32_t savedQueryIdByName(const QString& name)
{
    for (int32_t i = 0; i < savedQueryCount(); ++i)
        if (gDatabase.head.SavedQueries[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return gDatabase.head.SavedQueries[size_t(i)].Id;
    return -1;
}

} // namespace korva
