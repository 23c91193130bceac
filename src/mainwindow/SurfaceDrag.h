// What a drag off the main window's bare surface carries: two pictures of the program folder,
// handed over as files to be copied.
#pragma once

#include <QStringList>
#include <Qt>

class QMimeData;

namespace korva {

// The pictures' file names in the program folder (written there by the build).
inline constexpr char surfaceDragPicture[] = "RemoteImagen.bmp";
inline constexpr char surfaceDragPicture2[] = "RemoteImagen2.bmp";

// The full paths of the two pictures, in the order the drag lists them.
QStringList surfaceDragFiles();

// Puts the pictures' file list into the drag's data and returns the effects the drag allows:
// copying only.
Qt::DropActions fillSurfaceDragData(QMimeData& data);

} // namespace korva
