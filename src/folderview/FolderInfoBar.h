// The folder information bar over the shown folder's contents (RootInfPic).
#pragma once

#include <cstdint>

namespace korva {

// Width of the shown folder's name on the bar (twips): a click left of it is a click on the name.
extern int32_t gFolderNameWidth;

// Sets gInfoBarHeight for the shown folder: 0 when it hides its head, else 44 pixels.
void frUpdateInfoBarHeight();

// Paints the bar for gCurFolder: its colour, icon and name, and either the etched mark under its
// folder toolbar or its "info" text.
void frDrawFolderInfo();

} // namespace korva
