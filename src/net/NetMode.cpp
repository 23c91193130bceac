#include "net/NetMode.h"

namespace korva {

int16_t gNetMode = 0;

} // namespace korva
