#include "shell/WindowLinks.h"

#include "querywindows/FormulaLinkWindows.h"

namespace korva {

void installWindowLinks()
{
    installFormulaLinkWindows();
}

} // namespace korva
