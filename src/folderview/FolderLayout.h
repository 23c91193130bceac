// The record list and form area flags of the shown folder's layout.
#pragma once

namespace korva {

// Sets gNoMainFormArea and gShowRecordList from the shown folder's "root_layout": 0 list and form,
// 1 list only, 2 form only; any other value leaves both as they are.
void frApplyFolderLayout();

} // namespace korva
