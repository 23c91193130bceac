// Adding pictures and icons to the open database's libraries.
#pragma once

#include <QString>

namespace korva {

// Stores the picture (as a bitmap) in the picture library under the key and name; an empty
// key gets a new "pp0..." key, an empty name "Pic " and the picture's index. At 256 pictures
// it refuses with a message, as it does a file that reads as no picture and a store the
// database refuses. True when the picture was added.
[[nodiscard]] bool glAddLibPicture(const QString& path, const QString& key, const QString& name);
// Adds the program's default picture (data/simple.png of the program folder) as above; a
// program folder without it adds nothing and says nothing.
void glAddDefaultLibPicture();

// Stores the icon, reduced to 16 x 16 pixels with magenta where it is transparent, in the
// icon library; answers its key, "" when nothing was added, "<ico>noico" after a failure.
[[nodiscard]] QString glAddLibIcon(const QString& path, const QString& key);

} // namespace korva
