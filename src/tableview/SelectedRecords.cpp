#include "tableview/SelectedRecords.h"

#include "store/RecordLookup.h"

namespace korva {

std::vector<int32_t> gMainGridSelection;

void tsGetSelectedRecordIds(std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly)
{
    ids.clear();
    for (const int32_t id : gMainGridSelection)
        if (!accessibleOnly || neRecordVisible(id))
            ids.push_back(id);
    count = int32_t(ids.size());
}

} // namespace korva
