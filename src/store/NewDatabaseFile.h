// Making a new empty database file at a path the user named, and opening it.
#pragma once

#include <QString>

namespace korva {

// Closes the open database (a refused close cancels), then builds an empty database at the path
// (the head, the forms, the main folder, the first folder and the recycle bin) and opens it.
// True when the new database is open afterwards.
[[nodiscard]] bool neCreateDb(const QString& path);

} // namespace korva
