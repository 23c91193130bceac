// The open database's picture and icon libraries and the stored files they point to.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int32_t maxLibraryPictures = 256;
inline constexpr int32_t iconSlots = 257;

extern int32_t gPictureCount;
extern QList<int32_t> gPictureIds;
extern QStringList gPictureKeys;
extern QStringList gPictureNames;

extern int32_t gIconCount;
extern std::array<int32_t, iconSlots> gIconIds;
extern std::array<QString, iconSlots> gIconKeys;

// Adds the picture file to the icon library under the key (one of at least 2 characters, else
// a new "<ico>" key); at 254 icons it refuses with a message.
void neAddIcon(const QString& path, const QString& key);

// Puts the database's icon of the key into the main window's menu image list under the key;
// an unknown key gets the picture of "<ico>noico".
void suAddMenuIcon(const QString& key);

// True while the disk of the open database has 50,000,000 bytes free, or the user answers Yes.
bool frCheckDiskSpace(bool unused = false);

// Empties the libraries (closing a database).
void neResetPictureLibraries();

} // namespace korva
