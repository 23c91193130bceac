#include "mainwindow/CalendarHeader.h"

namespace korva {

QString gCalendarHeaderText;

} // namespace korva
