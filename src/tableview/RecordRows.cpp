// Until the main window has its record grid, its rows are the list of record ids alone.
#include "tableview/RecordRows.h"

#include <algorithm>

namespace korva {

std::vector<int32_t> gMainGridRows;

int32_t mainGridRowCount() { return int32_t(gMainGridRows.size()); }

int32_t tsRecordIdAtRow(int32_t row)
{
    return row >= 0 && size_t(row) < gMainGridRows.size() ? gMainGridRows[size_t(row)] : 0;
}

int32_t rowShowingRecord(int32_t recordId)
{
    const auto at = std::find(gMainGridRows.begin(), gMainGridRows.end(), recordId);
    return at == gMainGridRows.end() ? -1 : int32_t(at - gMainGridRows.begin());
}

bool tsRemoveRecordRow(int32_t recordId)
{
    const int32_t row = rowShowingRecord(recordId);
    if (row < 0)
        return false;
    gMainGridRows.erase(gMainGridRows.begin() + row);
    return true;
}

void tsSetRecordRowsPlain(const std::vector<int32_t>& ids, int32_t count, bool)
{
    const size_t n = size_t(std::clamp<int32_t>(count, 0, int32_t(ids.size())));
    gMainGridRows.assign(ids.begin(), ids.begin() + std::ptrdiff_t(n));
}

} // namespace korva
