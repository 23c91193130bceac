// The screen: its size in twips, twips per pixel, the active window and control, the mouse pointer.
#pragma once

#include <cstdint>

class QWidget;

namespace korva::ui {

class Form;

namespace Screen {

double TwipsPerPixelX();
double TwipsPerPixelY();
// The primary screen's size in twips.
double Width();
double Height();
// The active window if it is one of ours, nullptr otherwise.
Form* ActiveForm();
QWidget* ActiveControl();
// 0 default, 11 hourglass; others map to the nearest Qt cursor.
int16_t MousePointer();
void setMousePointer(int16_t pointer);

} // namespace Screen

} // namespace korva::ui
