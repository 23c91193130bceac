// The main window's menus that list the forms and their table styles.
#pragma once

namespace korva {

// Rebuilds the menus that list forms and their table styles.
void frBuildFormMenus();

} // namespace korva
