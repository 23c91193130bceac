// The File menu's sharing item as the network mode asks.
#pragma once

namespace korva {

// Updates the share item's caption and mark for the network mode.
void netUpdateShareMenu();

} // namespace korva
