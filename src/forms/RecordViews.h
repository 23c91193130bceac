// Keeping the views of a whole record (grid rows, result lists, relation grids, windows) up to
// date after it was saved or replaced.
#pragma once

namespace korva {

struct RecordData;

// Redraws every view of the record; with reloadWindows the windows that show it read it again.
// Inside an update batch the refresh is queued.
void frRefreshRecordViews(const RecordData& record, bool reloadWindows);

} // namespace korva
