#include "base/CurrentUser.h"

namespace korva {

} // namespace korva
