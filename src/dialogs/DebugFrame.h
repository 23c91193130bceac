// Showing, minimising and placing the main window's developer panel, and its console commands.
#pragma once

#include <QString>

namespace korva {

// Heights of the panel in twips.
inline constexpr int debugFrameMinimizedHeight = 270;
inline constexpr int debugFrameRestoredHeight = 3000;

// Shows or hides the panel and brings it to the front.
void suShowDebugFrame(bool visible);
// Reduces the panel to its title strip (the restore button replacing the minimise button) or
// gives it its full height back; stops keeping it in front.
void suMinimizeDebugFrame(bool minimized);
// A minimised panel goes centred over the top of the main window's status bar.
void suPlaceDebugFrame();

// Runs a developer command (trimmed, any letter case): "new database", "font", "nopdb", "nop"
// or "release". Only an administrator of a database that is neither served nor opened from a
// server runs them; anyone else is told so and nothing changes.
void suRunDebugCommand(const QString& command);

void resetDebugFrame();

} // namespace korva
