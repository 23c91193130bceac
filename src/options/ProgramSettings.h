// The settings dialog's modes of the program's own settings: the form designer (1), the
// report-area editor (2) and the view settings (14).
#pragma once

#include <cstdint>

namespace korva {

bool optionsProgramMode(int16_t mode);

} // namespace korva
