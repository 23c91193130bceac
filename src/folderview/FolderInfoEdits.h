// Changing the shown folder's icon, colour and description, as a double click on its
// information bar asks. Each needs the user's level 2 on the folder and saves the folder.
#pragma once

namespace korva {

void pvPickFolderIcon();
void pvPickFolderColor();
void pvEditFolderDescription();

} // namespace korva
