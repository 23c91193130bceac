// The captions of the record operations in the menus.
#pragma once

namespace korva {

// Captions the main window's record operations for the shown record, or for the selection of the
// active grid when it holds two or more rows (unless onlyOneSelected); Equalize is offered only
// for such a selection. True when fewer than two rows are selected.
bool pvSetRecordOpMenuCaptions(bool onlyOneSelected);

} // namespace korva
