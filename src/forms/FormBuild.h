// Building a form on a host window: its element controls, their order, the canvas background.
// A window's form is built with frSet; the routines after it are its steps, also run alone.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

namespace ui {
class PictureBox;
}

// The id of the form last built on the main window at run time; 0 after the caches were emptied,
// so that the next record shown builds its form anew.
extern int32_t gMainFormBuiltId;

// Builds the form at that index on the window: binds the window to it, sets up every element's
// control, orders, paints and shows the canvas. -1 does nothing; design mode on the designer.
void frSet(QWidget* window, int16_t formIndex, bool designMode);
// The elements that take the focus get tab positions 1, 2, ... by their "tabo", ties and gaps
// settled in element order; the stored "tabo" values are rewritten to 0, 1, 2, ...
void frApplyTabOrder(QWidget* window, bool designMode);
// Paints the form's background on the canvas of its window.
void frPaintFormBack(ui::PictureBox* canvas);
// Warns once for each element whose id an earlier element of the form has.
void frCheckDuplicateIds(int16_t formIndex);
// Sends the controls of the elements listed in the form's "zorder" to the back, in that order.
void frApplyZOrder(QWidget* window, int16_t formIndex);
// Shows the canvas, and the tab strip when the form has parts to switch between.
void frShowCanvas(QWidget* window, int16_t formIndex, bool designMode);
// Gives the focus to the first element of the main window's form that takes it.
void frFocusFirstElement();

} // namespace korva
