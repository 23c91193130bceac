// Finding a program window that is on screen by its name.
#pragma once

#include <QString>

class QWidget;

namespace korva {

// The top-level window of that object name while it is shown; nullptr when none is.
QWidget* suShownWindow(const QString& name);

} // namespace korva
