// The calendar view of a calendar folder.
#pragma once

namespace korva {

struct VarStore;

// Fills the main window's calendar with the current folder's records as events.
void frSetCalendar(VarStore& vars);

} // namespace korva
