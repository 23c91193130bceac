#include "folderview/FormMenus.h"

namespace korva {

// The main window has no form menus yet.
void frBuildFormMenus() {}

} // namespace korva
