// The user-button bars of the main window.
#pragma once

#include "store/DbHead.h"

#include <QString>

#include <array>

namespace korva {

// The three displayed bars: 0 the main user bar, 1 the folder's bar, 2 the result toolbar of a
// saved query. A bar is drawn only while its Shown flag is set.
extern std::array<ToolbarDef, 3> gButtonBars;

// The action list of a button of one of the three displayed bars; "" when there is none.
QString userButtonActions(int bar, int button);

// Places the buttons of a bar on the main window. The main window draws no user bars yet, so the
// bar's definition is only kept.
void pvLayoutButtonBar(int bar);

} // namespace korva
