#include "shell/WindowLinks.h"

#include "querywindows/FormulaLinkWindows.h"
#include "querywindows/SelectionLinkWindows.h"

namespace korva {

void installWindowLinks()
{
    installFormulaLinkWindows();
    installSelectionLinkWindows();
}

} // namespace korva
