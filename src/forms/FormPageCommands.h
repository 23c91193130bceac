// Commands that switch the page of the form shown in the action's window.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

QString actTabPrev(ActionContext& c);
QString actTabNext(ActionContext& c);
QString actTabSel(ActionContext& c);

// Enters the page commands into the action language's command table (at start-up).
void installFormPageCommands();

} // namespace korva
