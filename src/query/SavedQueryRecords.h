// Saved queries as lists of records: the records one selects, sorted and limited, without
// showing anything. Finding one by id or name comes with it.
#pragma once

#include "formula/SavedQueryLookups.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;
struct SavedQuery;
struct VarStore;

// The text a caller passes for a prompt value it does not give.
inline const QString noPromptValue = QStringLiteral("#751manual_enter#");

// The records a query finds, in selection order, with their display order.
struct QueryRecords {
    int32_t count = 0;
    // The folders the selection covered: the start folder, and below it when withSubFolders.
    int32_t startFolder = 0;
    bool withSubFolders = false;
    std::vector<int32_t> ids;   // selection order, from index 0
    std::vector<int32_t> order; // order[i]: the position in ids of the record shown i-th
};

// Selects (without progress), sorts by the query's "sort" and applies its record limit once,
// after sorting: the records kept are the first ones in display order, and the ids, the order
// and every later use (grid, totals, per-record action) agree on them. False, with an empty
// result, when the selection did not run (no such query, no rule set, a cancelled prompt).
bool selectSavedQuery(const SavedQuery& query, const RecordData& context, const std::vector<QString>& supplied,
    bool ask, bool quiet, const VarStore& vars, QueryRecords& result);

// The records of the query at the index; value1 and value2 answer its prompts, noPromptValue
// standing for a value not given (prompts are asked only when neither is given). An index
// outside the list gives a message and no records.
void qeSavedQueryRecords(int32_t queryIndex, QueryRecords& result, const VarStore& vars, const RecordData& context,
    const QString& value1, const QString& value2);

} // namespace korva
