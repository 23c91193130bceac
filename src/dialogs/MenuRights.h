// The main window's menus as the logged-in user's rights allow.
#pragma once

namespace korva {

// Shows or hides the top-level menus and the table-style and report items by the rights.
void suApplyMenuRights();

// Whether the Record menu and the record operations are switched off as a whole; no setting
// switches them off.
bool suRecordMenuHidden();

// The items a prepared work mode shows by the rights, then the Reports menu rule: a Reports
// menu with no item left is hidden and tagged "no_items" so that later rights keep it hidden.
void applyWorkModeMenuRights();

} // namespace korva
