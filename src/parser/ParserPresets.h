// The parser definitions the action language offers.
#pragma once

namespace korva {

// Loads the parser definitions at start-up.
void pvLoadParserPresets();

} // namespace korva
