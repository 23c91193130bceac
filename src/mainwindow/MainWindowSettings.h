// The main window's saved settings: its geometry and fonts, the Charset menu's mark and the
// recent-files items of the File menu.
#pragma once

namespace korva {

// Applies the saved geometry (unless skipped), the fonts, the layout and the formula-error bar.
void suApplyMainWindowSettings(bool skipGeometry);
// Puts the check mark on the Charset item of the current character set.
void suCheckCharsetMenu();
// Shows the first four recent files in the File menu.
void suUpdateRecentMenu();

} // namespace korva
