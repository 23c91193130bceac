// The main window's icon in the desktop's system tray, and bringing the window to the front
// (what activating the icon does).
#pragma once

namespace korva {

// Puts the program's icon, with the product name as its tip, into the system tray where the
// desktop has one; activating it brings the main window to the front.
void ieInitTrayIcon();

// Shows the main window, restored from the task bar when minimised, in front of the others.
void bringMainWindowToFront();

} // namespace korva
