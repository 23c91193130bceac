// The File menu's sharing item as the network mode asks.
#pragma once

namespace korva {

// The share item's caption: "share" alone, "stop sharing" while serving; a client keeps it.
void netUpdateShareMenu();

} // namespace korva
