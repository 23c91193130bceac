// The structure of the open database as an HTML page: every form with its fields and their
// types (relational fields linking to the related form), then the folder tree.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The whole page.
QString structExportText();

// Appends the folder's name and, as a nested list, its sub-folders with theirs.
void StructAddSubFolders(int32_t folderId, QString& text);

// Writes the page to the path (UTF-8). False when the file could not be opened or written:
// the user was told.
bool StructExportToFile(const QString& path);

} // namespace korva
