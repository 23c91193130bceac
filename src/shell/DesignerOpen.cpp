#include "shell/DesignerOpen.h"

namespace korva {

bool gDesignerOpen = false;

} // namespace korva
