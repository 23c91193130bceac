// The main window's request timer: requests that menus, events and scripts only record run on
// its next tick, after the code that made them has returned.
#pragma once

#include <cstdint>

namespace korva {

class MainForm;

// The record operations MainForm::RecordOpRequest asks for.
inline constexpr int16_t changeFormRequest = 1;
inline constexpr int16_t userOperationRequest = 2;

// One tick: serves the waiting requests of the window, each taken and cleared before it runs
// so that a tick inside a request's dialog or script does not repeat it.
void scriptRequestTick(MainForm& form);

// Runs the record user operation numbered item of the records' forms on the command records
// (the current record alone when onlyOne), with their ids in "recs" and their count in
// "rec_n". An operation marked "one time" runs for the first record only.
void runRecordUserOperation(int32_t item, bool onlyOne);

} // namespace korva
