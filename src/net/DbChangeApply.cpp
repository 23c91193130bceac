#include "net/DbChangeApply.h"

namespace korva {

// Stand-in: changes of peers are not applied yet.
void netApplyDbChange(int32_t, const QString&) {}

} // namespace korva
