#include "querywindows/PruneRows.h"

#include "store/RecordLookup.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"

#include <vector>

namespace korva {

void qePruneDeletedRows(grid::Grid& grid)
{
    // Every row is listed: a list of the readable rows only would never hold a deleted record.
    std::vector<int32_t> ids;
    int32_t count = 0;
    tsGetListedRecordIds(grid, count, ids, false);
    for (int32_t i = count - 1; i >= 0; --i)
        if (!neRecordVisible(ids[size_t(i)]))
            tsRemoveRecordRow(grid, ids[size_t(i)]);
}

} // namespace korva
