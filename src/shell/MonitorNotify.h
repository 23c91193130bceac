// Messages to the outside monitor program that the command line names.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Tells the monitor program the code and the text; nothing when no monitor was named.
void suNotifyMonitor(int16_t code, const QString& text);

} // namespace korva
