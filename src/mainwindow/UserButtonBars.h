// The user-button bars of the main window.
#pragma once

#include <QString>

namespace korva {

// The action list of a button of one of the three displayed bars; "" when there is none.
QString ubButtonActions(int bar, int button);

} // namespace korva
