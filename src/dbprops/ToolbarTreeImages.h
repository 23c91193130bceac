// The pictures of the user toolbar editor: the tree's images of a button without an icon
// ("freebox"), a sub-menu item ("menu") and a separator ("sep") in the main window's menu
// image list, and the pictures of its own buttons.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace korva {

// Adds "freebox", "menu" and "sep" to the menu image list unless it holds them.
void ensureToolbarTreeImages();
// The menu image of the key as a tree node's icon; an empty icon when the list has none.
QIcon toolbarTreeIcon(const QString& key);
// "up", "down" and "delete": the editor's move and delete buttons.
QImage toolbarEditorImage(const QString& key);

} // namespace korva
