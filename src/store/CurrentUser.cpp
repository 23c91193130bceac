#include "store/CurrentUser.h"

namespace korva {

} // namespace korva
