#include "store/ImportSource.h"

namespace korva {

bool gImportSourceOpen = false;

} // namespace korva
