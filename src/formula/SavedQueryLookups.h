// Saved queries found by id or name in the database head's list.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The number of saved queries in use, within the list's slots.
int32_t savedQueryCount();

// True when a saved query with that id exists.
bool neSavedQueryExists(int32_t queryId);

// The id of the saved query with that name (compared without regard to case); -1 when none.
int32_t savedQueryIdByName(const QString& name);

// The index in gSavedQueries of the query with that id; when none: -1 with notFoundMinusOne,
// else 0 (the first query).
int32_t qeFindSavedQuery(int32_t queryId, bool notFoundMinusOne = true);

} // namespace korva
