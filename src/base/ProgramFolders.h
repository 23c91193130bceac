// The program folder, the per-user data folder, the user's documents folder and the per-run
// temporary folder.
#pragma once

#include <QString>

namespace korva {

// The program folder (`gAppPath`, ending in "/"): KORVA_HOME when set, else the first
// "program" folder holding "Texts" found from the executable's folder upwards, or the
// installed copy under "../share/korva".
QString findProgramFolder();

// The per-user data folder under the XDG data home: the product name, a blank and the build
// number. Created and seeded with the default settings file and the edition's example
// databases on first use. Ends in "/"; "" when it cannot be created.
QString suGetUserDataFolder();

// A private folder (mode 0700) of this run, removed when the program ends. Ends in "/".
QString suGetTempFolder();

// The folder a user keeps files in: the documents folder, or the home folder when there is no
// documents folder. Ends in "/". File dialogs start there and new files are proposed there.
QString suUserDocumentsFolder();

// The settings file "options.ini" of the per-user data folder; "" when there is no such folder.
QString suGetOptionsPath();

// Removes the per-run temporary folder now (shutdown); a later call makes a new one.
void removeTempFolder();

// Where per-user data folders are made; by default the XDG data home. Tests point it into
// their own folder. Forgets the folder computed before.
void setUserDataHome(const QString& path);

// Forgets the computed folders (not the files).
void resetProgramFolders();

} // namespace korva
