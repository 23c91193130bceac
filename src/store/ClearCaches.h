// Emptying the caches and id maps of the open database (open and close).
#pragma once

namespace korva {

void neClearCaches();

} // namespace korva
