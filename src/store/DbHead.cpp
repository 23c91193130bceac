#include "store/DbHead.h"

namespace korva {

DbHead gDbHead;
QString gDbPath;

} // namespace korva
