// The header text printed above a calendar view; scripts set it through "_calendar header text".
#pragma once

#include <QString>

namespace korva {

extern QString gCalendarHeaderText;

} // namespace korva
