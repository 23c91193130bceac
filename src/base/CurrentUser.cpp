/*
 * Defines the forced-login flag, off at start, and the import login cache.
 */
#include "base/CurrentUser.h"

namespace korva {

bool gForceLogin = false;
QString gImportLoginCache;

} // namespace korva
