#include "actions/CommandRecords.h"

#include "store/RecordData.h"
#include "tableview/SelectedRecords.h"

namespace korva {

// Stand-in: takes the current record or the grid's readable selection; it does not yet refuse a
// selection whose records belong to different forms.
void pvGetCommandRecords(bool onlyOne, int32_t& count, std::vector<int32_t>& ids)
{
    ids.clear();
    count = 0;
    if (!onlyOne) {
        tsGetSelectedRecordIds(ids, count, true);
        return;
    }
    if (gCurRecord.Id > 0) {
        ids.push_back(gCurRecord.Id);
        count = 1;
    }
}

} // namespace korva
