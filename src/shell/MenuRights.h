// The main window's menus as the logged-in user's rights allow.
#pragma once

namespace korva {

// Shows or hides the top-level menus and the table-style and report items by the rights.
void suApplyMenuRights();

} // namespace korva
