#include "exchange/DataFormats.h"

namespace korva {

// Stand-in: no outside-database format is built yet, so there is nothing to load.
void ieDataFormatsLoad() { }

} // namespace korva
