#include "base/Program.h"

namespace korva {

Program gProgram;

} // namespace korva
