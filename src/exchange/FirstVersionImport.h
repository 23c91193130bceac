// Importing a first-version database file (".9kq"): its record types, folders and records are
// added to the open database together, or nothing is when the file cannot be read whole.
#pragma once

#include <QString>

#include <vector>

namespace korva {

// An old icon name and the icon key it was mapped to.
struct V1IconMapping {
    QString oldName;
    QString key;
};
inline constexpr int v1IconMapLimit = 257;

// Asks for the file and imports it.
void ieImportV1File();
// Imports the file at path (asking for its password when it has one) into a database used
// alone. True when its content was added; false after a message, or without one when the
// password question was cancelled or the database is shared.
bool ieImportV1FromPath(const QString& path);

// The icon key for an old icon name: "default\<name>.<ext>" becomes the program's library
// icon "<name>.gif" added to the database's icons (once per import); any other name, and any
// name after v1IconMapLimit mapped ones, keeps the default key.
QString ieV1MapIcon(const QString& oldName, const QString& defaultKey);
// An attached file's path: a stored path starting with "\" or "/", and one without a drive
// letter, is taken inside the folder of the first-version file; a drive path stays as it is.
QString ieV1ResolvePath(const QString& stored, const QString& v1FilePath);

} // namespace korva
