// Commands that act on the control of one element of the shown form: its event actions, its
// value editor, the focus, the spell check, a relation grid's row, and showing it afresh.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

QString actFieldAction(ActionContext& c);
QString actOpenChangeEl(ActionContext& c);
QString actNavField(ActionContext& c);
QString actSpellCheck(ActionContext& c);
QString actMmrCell(ActionContext& c);
QString actRefresh(ActionContext& c);

// Enters the element commands into the action language's command table (at start-up).
void installElementCommands();

} // namespace korva
