#include "shell/WindowLinks.h"

namespace korva {

void installWindowLinks()
{
}

} // namespace korva
