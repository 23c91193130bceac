#include "store/UserFunctions.h"

namespace korva {

std::vector<UserFunction> gUserFuncs;

} // namespace korva
