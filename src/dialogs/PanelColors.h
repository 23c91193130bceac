// The colour of the dialogs' panels, which follows the widget style in use.
#pragma once

#include <cstdint>

namespace korva {

// Styled (themed) widgets are on unless the classic Windows style is in use.
bool winIsThemed();
// White while themed, else the button-face colour.
int32_t winPanelBackColor();

} // namespace korva
