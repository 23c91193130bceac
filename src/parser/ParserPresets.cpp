#include "parser/ParserPresets.h"

namespace korva {

// The program brings no parsers of its own: every parser belongs to its database and is loaded
// with it.
void pvLoadParserPresets() { }

} // namespace korva
