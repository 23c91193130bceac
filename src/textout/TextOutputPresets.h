// The built-in text-output templates.
#pragma once

namespace korva {

// Loads the built-in text-output templates at start-up.
void ieLoadTextOutputPresets();

} // namespace korva
