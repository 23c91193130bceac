// Stored files: elements holding the bytes of an outside file, their temporary copies
// ("f" + id + "." + extension in the open database's copy folder) and writing them back to disk.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Operation 1 stores the file as a new element (its id comes back), 2 replaces the element's
// content with the file, 3 deletes the element. A sharing client asks its server. True on
// success.
[[nodiscard]] bool neFileElementOp(int16_t operation, const QString& path, int32_t& elementId, bool keepTempCopy);

// The element changed: its temporary copies are removed (and made anew from path when one is
// given), it leaves the ring of opened files and the id maps forget it.
void neFileElementChanged(int32_t elementId, const QString& path);

// Writes the stored file to disk and answers the target path. Unless a longer folder is given,
// the folder is the open database's copy folder for mode "" and the per-run temporary folder for
// the others. Modes: "" "f" + id + extension, reusing an earlier copy; "save_old_names_or_cancel" the source's file name, asking before it replaces a
// file; "try_save_old_name" the source's file name made unique; "use_fname" the source path
// itself; any other mode writes nothing. A file that cannot be written gives "" and is reported
// in the log.
[[nodiscard]] QString neExtractFile(int32_t elementId, const QString& sourcePath, const QString& folder, const QString& mode);

// The same for a file value (attachment < 0) or attachment n of an attachments value. The
// source path comes from the record here, so "use_fname" writes nothing.
[[nodiscard]] QString neExtractFileValue(const QString& value, int32_t attachment, const QString& folder, const QString& mode);

} // namespace korva
