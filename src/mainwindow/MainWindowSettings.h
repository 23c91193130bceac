// The main window's saved settings: its geometry and fonts, the Charset menu's mark and the
// recent-files items of the File menu.
#pragma once

#include <QList>
#include <QRect>

#include <cstdint>

namespace korva {

// A window's place in twips and its state (0 normal, 1 minimized, 2 maximized).
struct WindowGeometry {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int16_t State = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// The saved geometry made fit for the screens (their available areas in twips, the primary
// first): a left or top beyond the primary screen becomes half its width or height; a window
// whose title strip lies on no screen is moved onto the primary one; a size too small to use
// or far beyond every screen, and a state that is none of the three, give the defaults (80% of
// the primary screen, maximized). Values that are sane stay as they are.
WindowGeometry fitGeometryToScreens(const WindowGeometry& saved, const QList<QRect>& screens);

// Applies the saved geometry (unless skipped), the fonts, the layout and the formula-error bar.
void suApplyMainWindowSettings(bool skipGeometry);
// Puts the check mark on the Charset item of the current character set.
void suCheckCharsetMenu();
// Shows the first four recent files in the File menu.
void suUpdateRecentMenu();
// After asking, empties the recent-files list (the settings file is written at the end).
void suClearRecentFiles();

} // namespace korva
