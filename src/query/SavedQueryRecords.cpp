/*
 * Turns a saved query into a list of record ids and the order to show them in. The selection fills
 * the ids, the sort fills the order with positions in that list, and the limit then shortens both
 * together. The folder, the sort, the distinct field and the limit come from the query's parameter
 * text.
 */
#include "query/SavedQueryRecords.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "query/RecordSelection.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderFromPar.h"
#include "store/RecordSort.h"

#include <algorithm>

namespace korva {

namespace {

// Keeps the first limit records in display order; ids keep their selection order and the order
// is rebuilt over the records kept.
void cutToLimit(QueryRecords& r, int32_t limit)
{
    if (limit >= r.count)
        return;
    // With ids 10, 20, 30, order 2, 0, 1 and limit 2, positions 2 and 0 are kept: the ids become
    // 10, 30 and the order 1, 0, which still shows 30 before 10.
    std::vector<char> kept(size_t(r.count), 0);
    for (int32_t rank = 0; rank < limit; ++rank)
        kept[size_t(r.order[size_t(rank)])] = 1;
    std::vector<int32_t> newPosition(size_t(r.count), -1);
    std::vector<int32_t> ids;
    ids.reserve(size_t(limit));
    for (int32_t i = 0; i < r.count; ++i)
        if (kept[size_t(i)]) {
            newPosition[size_t(i)] = int32_t(ids.size());
            ids.push_back(r.ids[size_t(i)]);
        }
    std::vector<int32_t> order(static_cast<size_t>(limit));
    for (int32_t rank = 0; rank < limit; ++rank)
        order[size_t(rank)] = newPosition[size_t(r.order[size_t(rank)])];
    r.ids = std::move(ids);
    r.order = std::move(order);
    r.count = limit;
}

} // namespace

bool selectSavedQuery(const SavedQuery& query, const RecordData& context, const std::vector<QString>& supplied,
    bool ask, bool quiet, const VarStore& vars, QueryRecords& result)
{
    result = QueryRecords{};
    const int32_t startFolder = pvFolderIDFromPar(ParGet(query.Params, QStringLiteral("folder")), vars, true);
    result.startFolder = startFolder;
    result.withSubFolders = query.WithSubFolders != 0;
    const int32_t distinctField = ParGetNum(query.Params, QStringLiteral("distinct"));
    if (!qeSelectByRuleSetId(startFolder, query.WithSubFolders != 0, query.RuleSetId, context, supplied, result.count,
            result.ids, vars, quiet, ask, distinctField)) {
        // Also drops the start folder and the sub-folder flag set above.
        result = QueryRecords{};
        return false;
    }
    neSortRecords(result.ids, result.count, ParGet(query.Params, QStringLiteral("sort")), result.order, false);
    // One entry for each record, as cutToLimit relies on when it reads the order by rank.
    result.order.resize(size_t(result.count));
    // A negative limit counts as 0 and leaves no records.
    if (ParGetNum(query.Params, QStringLiteral("limitrec")) == 1)
        cutToLimit(result, std::max(ParGetNum(query.Params, QStringLiteral("limitrecn")), 0));
    return true;
}

void qeSavedQueryRecords(int32_t queryIndex, QueryRecords& result, const VarStore& vars, const RecordData& context,
    const QString& value1, const QString& value2)
{
    result = QueryRecords{};
    if (queryIndex < 0 || queryIndex >= savedQueryCount()) {
        suMsgBox(txGetText(556, 0), MsgBoxExclamation);
        return;
    }
    const bool given1 = value1 != noPromptValue;
    const bool given2 = value2 != noPromptValue;
    std::vector<QString> supplied;
    // A second value given alone gets an empty first one in front, so that it still answers the
    // second prompt.
    if (given2)
        supplied = {given1 ? value1 : QString(), value2};
    else if (given1)
        supplied = {value1};
    selectSavedQuery(gDatabase.head.SavedQueries[size_t(queryIndex)], context, supplied, supplied.empty(),
        true, vars, result);
}

} // namespace korva
