#include "mainwindow/UserButtonBars.h"

namespace korva {

std::array<ToolbarDef, 3> gButtonBars;

QString userButtonActions(int bar, int button)
{
    if (bar < 0 || bar >= int(gButtonBars.size()))
        return {};
    const ToolbarDef& def = gButtonBars[size_t(bar)];
    if (button < 0 || button >= def.ButtonCount)
        return {};
    return def.Buttons[size_t(button)].Actions;
}

void pvLayoutButtonBar(int) {}

} // namespace korva
