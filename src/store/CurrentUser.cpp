#include "store/CurrentUser.h"

namespace korva {

int32_t gCurUser = -1;
int32_t gCurGroup = -1;
int32_t gUserCount = 0;
std::array<uint8_t, 101> gUserRights{};
bool gForceLogin = false;
QString gImportLoginCache;

} // namespace korva
