// Passwords that the scripts of an older file still hold in their action lines (FTP, outside
// databases, databases a script opens) leave the file for the desktop's keyring.
#pragma once

namespace korva {

// Every script place of the open database (the script walk) loses the passwords its lines hold
// in place to the keyring, each line keeping a reference; the head, the forms and the folders
// are stored without them. True when a password moved. A client leaves its scripts, the
// server's, alone: the server moves its own when it opens the file.
bool ieMoveClearScriptPasswords();

// True once the move has walked every folder element of the open file and stored them (a mark
// in the head's settings). From then on it walks the folder tree only: a folder outside the
// tree cannot be changed, so it gains no password after that walk, and later opens of a large
// file do not read every element's layout again.
bool ieFileFoldersWalked();

} // namespace korva
