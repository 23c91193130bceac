// Commands that choose which records the user sees: the find dialog, the record window on a
// list, the main window's current record, a selection by rules, every row of a folder, sorting.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

QString actFind(ActionContext& c);
QString actShowRec(ActionContext& c);
QString actSelRec(ActionContext& c);
QString actSelRecRule(ActionContext& c);
QString actSelAll(ActionContext& c);
QString actSort(ActionContext& c);

// Enters the selection commands into the action language's command table (at start-up).
void installRecordSelectionCommands();

} // namespace korva
