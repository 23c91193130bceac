// The folder information bar over the shown folder's contents (RootInfPic).
#pragma once

#include <cstdint>

namespace korva {

// Sets gInfoBarHeight for the shown folder: 0 when it hides its head, else 44 pixels.
void frUpdateInfoBarHeight();

// Paints the bar for gCurFolder: its colour, icon and name, and either the etched mark under its
// folder toolbar or its "info" text.
void frDrawFolderInfo();

} // namespace korva
