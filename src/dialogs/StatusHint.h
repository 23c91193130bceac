// Texts on the main window's status bar: the idle hint, and a short note on what the last
// edit did.
#pragma once

#include <QString>

namespace korva::ui {
class PictureBox;
}

namespace korva {

// Paints the bar empty, as the progress strip and the status bar are: a plain bar in the
// strips' face colour across the whole screen, so that no widening of the window shows an
// unpainted end.
void paintStatusStrip(ui::PictureBox& strip);

// Draws the hint text on the status bar of the loaded main window (nothing without one).
void showStatusHint(const QString& text);

// Shows the note on the status bar of the loaded main window in place of what it showed; the
// bar's tag holds it until the bar is painted again.
void showStatusNote(const QString& text);

} // namespace korva
