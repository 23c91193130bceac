// The store's stream over the storage engine: one serializer per element kind moves its fields
// through these routines in both directions, plus the thin wrapper of the engine's file and
// element calls that keeps the store's id maps and opened-file copies in step.
#pragma once

#include "common/WinFiles.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

// Stored forms: i16 and i32 little-endian; a Boolean as 2 bytes (True -1, read: non-zero is
// True); a text as an i32 byte count and its UTF-8 bytes, no terminator; an array as a block
// of i32 values whose count the caller stores before it.
void f2SetDirection(int16_t reading);
void f2Io2(int16_t& value);
void f2Io4(int32_t& value);
// A block of length bytes starting at first; when reading, the caller sized the run.
void f2IoArr(int32_t* first, int32_t length);
void f2IoBool(int16_t& flag);
void f2IoStr(QString& text);
void f2WriteBool(int16_t flag);
void f2ReadBool(int16_t& flag);
void f2WriteStr(const QString& text);
void f2ReadStr(QString& text);

// Longest text a reader accepts, in bytes.
inline constexpr int32_t f2MaxStringBytes = 64000000;

void f2Open(QString& path);
void f2OpenDb(QString& path);
void f2CloseDb();
// Deletes the element and forgets it in the id maps; false when the engine refused.
bool f2DeleteEl(int32_t id);
void f2CreateElEnd(int32_t& id);
// An id for a new element written later with engine::ffCreateElAt; 0 when none is given.
[[nodiscard]] int32_t f2ReserveElId();
void f2ForgetOpenedFile(int32_t id);
// Keeps the temporary copy of a stored file ("f" + id + extension in the open database's copy
// folder) in step with the file: removes the old copies, then copies the source when there is one.
void f2CacheFileCopy(int32_t id, const QString& source);
// The open database's folder for the temporary copies of its stored files, ending in a slash:
// made on first use inside the run's temporary folder, removed with everything in it when the
// caches are cleared (a database closes) or the database state is replaced. "" when it cannot
// be made.
QString f2FileCopyFolder();
// Removes the copy folder with the copies in it.
void f2DropFileCopies();

struct OpenedFile {
    QString Path;          // the temporary copy the user opened
    int32_t ElementId = 0; // the stored file's element
    FileTimeParts FileTime;
    int32_t RecordId = 0;  // the record that holds the attachment
    QString DbPath;        // the database the element belongs to: a change is stored only there
};

inline constexpr int openedFileSlots = 129; // the ring uses slots 0..127
inline constexpr int openedFileRing = 128;

} // namespace korva
