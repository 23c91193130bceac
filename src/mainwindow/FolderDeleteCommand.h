// Deleting the folder the main window shows, as the folder tree's Delete key and the Folder
// menu's Delete item do it.
#pragma once

namespace korva {

// The recycle bin itself is not deleted (a message says so); a folder inside it is deleted for
// good after a question; any other folder moves into the recycle bin as its last sub-folder,
// without a question, when the user may move folders.
void deleteShownFolder();

} // namespace korva
