// The pictures record grids show in place of a column header text: the form icon column
// ("dbnext"), the attachments column ("attach") and the record links column ("link").
#pragma once

#include <QPixmap>
#include <QString>

namespace korva {

// The menu image of the key when the main window's image list has one, else the grid's own
// drawing of it; a null picture for other keys.
QPixmap columnHeaderPicture(const QString& key);

} // namespace korva
