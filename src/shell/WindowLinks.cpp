#include "shell/WindowLinks.h"

#include "querywindows/FormulaHostWindows.h"
#include "querywindows/SelectionLinkWindows.h"

namespace korva {

void installWindowLinks()
{
    installFormulaHostWindows();
    installSelectionLinkWindows();
}

} // namespace korva
