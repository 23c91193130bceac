// The mouse wheel on panes that scroll through a separate scroll bar: a notch moves the bar
// of the pane's window by three steps.
#pragma once

#include <cstdint>

class QAbstractSlider;
class QWidget;

namespace korva {

void winSubclassWheel(QWidget* window);
void winUnsubclassWheel(QWidget* window);

// Moves the scroll bar that belongs to the window: MainForm.BackPic moves MainForm.VScroll1
// (and takes the focus), PrinterForm its VScroll1, AreaForm its ViewPicScroll while visible
// else its VScroll1, any other window DesignerForm.VScroll1 while the designer is open.
void winOnWheel(QWidget* window, int32_t delta);

// |delta| / 60 + 1 steps, each one unit up for a positive delta and down for a negative one;
// steps that would leave the bar's range are skipped.
void winScrollByWheel(QAbstractSlider* bar, int32_t delta);

} // namespace korva
