#include "folderview/CalendarFolder.h"

namespace korva {

// Stand-in: the calendar of a calendar folder stays empty.
void frSetCalendar(VarStore&) {}

} // namespace korva
