#include "parser/ParserPresets.h"

namespace korva {

// Stand-in: the parser definitions are not built yet, so there is nothing to load.
void pvLoadParserPresets() { }

} // namespace korva
