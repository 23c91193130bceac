// Icons of the open database in the main window's menu image list.
#pragma once

#include <QString>

namespace korva {

// Makes sure the menu image list holds an image under the icon key; asking for the same key
// twice in a row costs nothing.
void suEnsureMenuIcon(const QString& key);

// Forgets the icons of the database that closes, and the last key asked for.
void resetMenuIconCache();

} // namespace korva
