// Building a form on a host window: its element controls, their order, the canvas background.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

namespace ui {
class PictureBox;
}

// Builds the form at that index on the window; -1 does nothing.
void frSet(QWidget* window, int16_t formIndex, bool designMode);
void frApplyTabOrder(QWidget* window, bool designMode);
// Paints the form's background on the canvas of its window.
void frPaintFormBack(ui::PictureBox* canvas);
void frCheckDuplicateIds(int16_t formIndex);
void frApplyZOrder(QWidget* window, int16_t formIndex);
void frShowCanvas(QWidget* window, int16_t formIndex, bool designMode);
// Gives the focus to the first element of the main window's form that takes it.
void frFocusFirstElement();

} // namespace korva
