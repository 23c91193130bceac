// The window on which the current record's form was last built.
#pragma once

class QWidget;

namespace korva {

extern QWidget* gCurFormWindow;

} // namespace korva
