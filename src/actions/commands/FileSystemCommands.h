// The actions on files and folders of the computer: write, read, inspect, rename, create,
// delete, copy and list. Paths and texts are expanded and trimmed; text files are read and
// written in the system's code page with lines ended by CR LF.
#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace korva {

struct ActionContext;

// P1 the file, P2 the text: replaces the file's content by the text and CR LF; "1", or "0"
// when the file cannot be written.
QString actWriteFile(ActionContext& context);
// Reads the device's text lines, ended by CR LF, CR or LF (a break at the very end starts no
// line), in chunks: at most `limit` lines when limit > 0 and little past them, so a small limit
// on a huge file reads only its head. False on a read error; readAny says whether any byte came.
bool readTextLines(QIODevice& file, double limit, QStringList& lines, bool& readAny);
// P1 the file, P2 the most lines to read (0 or less: all): the lines from the first non-empty
// one, joined by CR LF; "" and a script error when the file is missing, empty or unreadable.
QString actReadFile(ActionContext& context);
// P1 the file, P2 what to tell: "siz" (or "") size, "exi" "1", "mdd" change date, "mdt" change
// time, "wri" "1" when it can be written, "ims" a picture's "width height" in pixels; "" for a
// missing file, "0" for any other P2.
QString actReadFileAttribute(ActionContext& context);
// P1 the file or folder, P2 its new path: "0" when renamed (or moved), "" and a script error
// when not (a file or folder at the new path is never replaced).
QString actNameFile(ActionContext& context);
// P1 the folder, created inside an existing one: "1", or "0" when not made.
QString actDirCreate(ActionContext& context);
// P1 an empty folder, removed: "1", or "0" when not removed.
QString actDirDelete(ActionContext& context);
// P1 the folder, P2 the mask, P3 "yes" with the sub-folders: deletes the matching files.
QString actDeleteFiles(ActionContext& context);
// P1 the source folder (or one file), P2 the target folder (or path), P3 the mask, P4 "yes"
// with the sub-folders: copies the matching files, replacing files of the same name.
QString actCopyFiles(ActionContext& context);
// P1 the folder, P2 the mask, P3 "yes" with the sub-folders: the matching files' paths, one a
// line; "" when the folder is missing.
QString actListFiles(ActionContext& context);

// Puts the file, sound and outside-library actions back to program start: no sound, no
// library loaded, no list (tests).
void resetFileCommands();

} // namespace korva
