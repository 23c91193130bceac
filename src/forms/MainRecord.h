// The main window's current record (gCurRecord) as the input forms hold it.
#pragma once

namespace korva {

// Lets the main window leave its record: with save, a changed record is stored first. False
// when it must stay (the store refused the write). Until the main window's form and grid
// exist there is no pending edit to end.
bool frLeaveMainRecord(bool save);

// Saves the main window's record when it was changed and shows it again; false when the store
// refused the write.
bool frSaveMainRecord(bool refresh, bool refreshAccess);

} // namespace korva
