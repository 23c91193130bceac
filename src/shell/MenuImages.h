// The main window's image list of menu and button images, looked up by key. It starts with
// the program's own images: "down" (a drop-down arrow) and "arsel" (the section-header mark).
#pragma once

#include <QImage>
#include <QString>

namespace korva {

bool menuImageExists(const QString& key);
// The image of the key; a null image when the list has none.
QImage menuImage(const QString& key);
void addMenuImage(const QString& key, const QImage& image);
// The 1-based place of the key's image in the list, in the order images were added; 0 when absent.
int menuImageIndex(const QString& key);

} // namespace korva
