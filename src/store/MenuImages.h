// The main window's image list of menu and button images, looked up by key. It starts with
// the program's own images: "down" (a drop-down arrow), "arsel" (the section-header mark),
// "open" (open another file), "doc_db" (a database file), "net" (a database on a server) and
// those of ProgramImages.h, which windows of every kind ask for.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QPainter;

namespace korva {

// A 16-pixel icon on a transparent ground, drawn smoothly by the painting function.
QImage smallIcon(const std::function<void(QPainter&)>& paint);
// The blue arrow of the move-up and move-down buttons, drawn into a 16-pixel icon.
void paintMoveArrow(QPainter& p, bool up);

bool menuImageExists(const QString& key);
// The image of the key; a null image when the list has none.
QImage menuImage(const QString& key);
// Adds or replaces the key's image; points of the key colour magenta become transparent.
void addMenuImage(const QString& key, const QImage& image);
// The images in the order they were added (the first has index 1).
QList<QImage> menuImagesInOrder();
// The 1-based place of the key's image in the list, in the order images were added; 0 when absent.
int menuImageIndex(const QString& key);
// Empties the list but for the program's own images: the icons of a database, which are keyed
// by names that another database uses for other pictures, go when it closes.
void forgetAddedMenuImages();

} // namespace korva
