// Window handles: a stable number per widget, for code that keys data by a window's handle or
// finds a window from one.
#pragma once

#include <cstdint>

class QWidget;

namespace korva::ui {

// The widget's handle, given on first request and never reused in this run; 0 for no widget.
int32_t handleOf(QWidget* widget);
// The widget with that handle, nullptr when it is gone or never had one.
QWidget* widgetOfHandle(int32_t handle);

} // namespace korva::ui
