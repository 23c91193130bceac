#include "folderview/MainLayout.h"

namespace korva {

void frRearrangeMainWindow(int16_t) {}

} // namespace korva
