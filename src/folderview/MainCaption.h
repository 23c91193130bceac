// The main window's caption.
#pragma once

namespace korva {

// Names the product and the open database's file in the main window's caption. Until the
// folder views exist there is no current folder to add.
void frSetCaption();

} // namespace korva
