#include "shell/OptionsFile.h"

namespace korva {

int16_t gMeasureUnit = 0;

} // namespace korva
