// Commands that step through records: through the list of the window the action runs in, and
// back and forth in the main window's history of shown records.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ActionContext;

// The steps of a window's record list.
enum RecordStep : int16_t { stepFirst = 0, stepPrevious = 1, stepNext = 2, stepLast = 3 };

// Takes the step on the action's window; a window that lists no records fails the command.
QString actStepRecords(ActionContext& c, RecordStep step);
QString actNavRec(ActionContext& c);
QString actHistoryBack(ActionContext& c);
QString actHistoryForward(ActionContext& c);

// Enters the step commands into the action language's command table (at start-up).
void installRecordStepCommands();

} // namespace korva
