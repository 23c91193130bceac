// The files attached to a record: their list (the value of field -10), adding and deleting
// attachments, and opening one in its program.
//
// The list is a parameter string: "filen" the number of attachments, and for each attachment n
// (0 .. filen - 1) "file" n "id" (its stored file element), "file" n "addedfrom" (the path it
// came from), "file" n "modified" (that file's last-write time, "yyyy-mm-dd hh:mm:ss") and
// "file" n "size" (bytes). Keys at or beyond filen are left over from deletions and ignored.
#pragma once

#include "store/AttachmentDelete.h"
#include "store/RecordValues.h" // fieldAttachments

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;

inline constexpr int32_t maxAttachments = 256;
// Larger files are not attached: the engine keeps a stored file in one piece of memory.
inline constexpr int64_t maxAttachmentBytes = 268435456;

// The key of attachment n's entry: "file" + n + suffix ("id", "addedfrom", "modified", "size").
QString attachmentEntryKey(int32_t n, const QString& suffix);
// "filen" read as a number; absent, "" or below 0 is 0. A damaged count is cut to the entries the
// list holds.
int32_t attachmentCount(const QString& list);
// The stored file elements the list names, in its order.
std::vector<int32_t> attachmentElementIds(const QString& list);

// What became of a file to attach: attached; refused by itself (it cannot be read or is too
// large), so other files may still be attached; or refused with the record (it may not be
// changed, or the database refused to store the file), so no further file would be.
enum class AttachOutcome { Attached, FileRefused, RecordRefused };

// Attaches the file: it becomes a stored file named at the end of the record's list. Every
// refusal is told to the user.
[[nodiscard]] AttachOutcome qeAttachFile(RecordData& record, const QString& path);

// qeAttachFile, true when the file was attached.
[[nodiscard]] bool qeAddFileToRecord(RecordData& record, const QString& path);

// Whether count more attachments fit beside those the record holds; otherwise the user is told.
[[nodiscard]] bool qeCanAddAttachments(const RecordData& record, int32_t count);

// Opens the extracted copy at path of a stored file with its program and, when the user may
// change the record, remembers it in the ring of opened files so that a change of the copy can
// be stored back.
void qeOpenAttachment(int32_t elementId, const QString& path, int32_t recordId);

} // namespace korva
