// The main window has no menus yet that rights could hide.
#include "shell/MenuRights.h"

namespace korva {

void suApplyMenuRights() {}

} // namespace korva
