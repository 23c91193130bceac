// The clipboard of script lines: one for the whole program, so that lines cut or copied in one
// editor window can be pasted in another, also after that window has closed.
#pragma once

#include "actions/StoredScript.h"

#include <vector>

namespace korva {

} // namespace korva
