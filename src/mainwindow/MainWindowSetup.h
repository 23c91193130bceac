// The main window's set-up at start-up and its translated texts.
#pragma once

namespace korva {

// Runs once at start-up with the window loaded and hidden and the language texts loaded: hides
// the pop-up-only menus, sets the texts, builds the Charset menu and fixes the offered items.
void suInitMainWindow();
// Puts the language texts into every menu item, label and button of the main window.
void suSetCaptions();

} // namespace korva
