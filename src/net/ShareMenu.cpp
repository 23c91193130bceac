#include "net/ShareMenu.h"

namespace korva {

// Stand-in: sharing has no server yet, so the share item keeps its caption and has no mark.
void netUpdateShareMenu() {}

} // namespace korva
