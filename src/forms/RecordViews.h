// Keeping the views of a record (grid rows, lists, relation grids, windows) up to date.
#pragma once

namespace korva {

struct RecordData;

// Refreshes every view of the record; with reloadWindows also the windows that show it.
void frRefreshRecordViews(const RecordData& record, bool reloadWindows);

} // namespace korva
