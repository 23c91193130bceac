// Deleting, copying and listing the files of a folder that match a mask, optionally with all
// its sub-folders, for the file actions of scripts.
#pragma once

#include <QString>

namespace korva {

// What one file command does with each matching file.
enum class FileCommandKind { Kill, Copy, ListFiles };

// Runs the command on the files of source that match mask (a blank mask matches every name).
// "copy" copies them into target (created one level deep when missing), or copies source
// itself to the path target when source is a file; "kill" deletes them; "listfiles" appends
// their paths to gFileListText. With recursive, each sub-folder is handled the same way (and
// removed after "kill"). Answers false after the first failure, which is logged; nested calls
// come from the command itself. "kill" refuses the file-system root and its top-level folders.
bool winFileCommand(QString source, QString target, const QString& mask, FileCommandKind command,
    bool recursive, bool nested = false);

} // namespace korva
