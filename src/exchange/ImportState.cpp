#include "exchange/ImportState.h"

namespace korva {

bool gImportSourceOpen = false;

} // namespace korva
