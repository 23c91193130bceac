#include "dialogs/DesignerOpen.h"

namespace korva {

bool gDesignerOpen = false;

} // namespace korva
