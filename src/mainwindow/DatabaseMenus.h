// The File menu's items that need an open database: enabled, shown and captioned for the open
// database, its sharing mode and the logged-in user.
#pragma once

namespace korva {

// Enables the items that need an open database (enabled) or disables them. The first
// database-options item is captioned as the database properties for a full-rights user of a
// database used alone, else as the own password change, which a user without full rights
// gets only where the database's "login_allow_change_password" is 1.
void suEnableDatabaseMenus(bool enabled);

} // namespace korva
