#include "textout/TextOutputPresets.h"

namespace korva {

// Stand-in: the built-in text-output templates are not built yet, so there is nothing to load.
void ieLoadTextOutputPresets() { }

} // namespace korva
