// The windows' side of the record selection link: the result lists and text formulas.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installSelectionLinkWindows();

} // namespace korva
