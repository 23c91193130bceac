// The main window's Folder menu.
#pragma once

namespace korva {

// Brings the Folder menu up to date for the current folder.
void frUpdateFolderMenu();

} // namespace korva
