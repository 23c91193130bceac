// Until the main window has its record grid, its rows are record ids and its selection the
// selected ids: there are no cells to fill or draw.
#include "tableview/MainGridRows.h"

#include "tableview/RecordRows.h"
#include "tableview/SelectedRecords.h"

namespace korva {

void tsAddRecordRow(int32_t recordId) { gMainGridRows.push_back(recordId); }

int32_t tsFindRecordRow(int32_t recordId) { return rowShowingRecord(recordId) + 1; }

void tsSelectRecordRow(int32_t recordId)
{
    if (rowShowingRecord(recordId) >= 0)
        gMainGridSelection = {recordId};
}

void tsRefreshRecordRow(const RecordData&, int32_t) {}

void selectRowRange(int32_t, int32_t) {}

void tsFillVisibleRows(bool) {}

void setGridRedraw(bool) {}

} // namespace korva
