#include "store/CalendarHeader.h"

namespace korva {

QString gCalendarHeaderText;

} // namespace korva
