// The integrity check and the restore of the open database. Both work on a copy of the file
// beside it; the copy takes the file's place only when the work is done and the copy is whole,
// and the file as it was stays beside it under the tool's suffix.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

struct FolderInfo;

// What a check found and mended.
struct IntegrityRepairs {
    int32_t folders = 0; // folders whose record lists were checked
    int32_t droppedIds = 0; // record ids that led nowhere, dropped from their folders' lists
    int32_t attachmentCounts = 0; // negative attachment counts set to 0
    int32_t folderIds = 0; // records given the id of the folder that lists them
    int32_t failedSaves = 0; // records that needed mending but whose save the store refused

    IntegrityRepairs& operator+=(const IntegrityRepairs& more);
    bool nothingFound() const { return droppedIds == 0 && attachmentCounts == 0 && folderIds == 0 && failedSaves == 0; }
};

// What the check found and mended, in words.
QString integrityReport(const IntegrityRepairs& repairs);

// Drops from the folder's record list the ids that lead nowhere (outside 1 .. elementNumber,
// or no readable record), gives a negative attachment count of a record 0 and puts the
// folder's id into its records that name another folder, saving each record it mends. A record
// whose save is refused counts as a failed save, not as mended.
IntegrityRepairs repairFolderRecords(FolderInfo& folder, int32_t elementNumber);

// Repairs the record list of every folder of the file. The file as it was stays at the
// database's path followed by "-c". Nothing when it could not run: the user was told and the
// database is as it was, and open.
std::optional<IntegrityRepairs> checkDatabaseIntegrity();

// Where a restore shows how far it got and learns that the user asked it to stop.
class RestoreDisplay {
public:
    virtual ~RestoreDisplay() = default;
    // The walk over the file is at percent, with restored records gathered so far.
    virtual void showProgress(int32_t percent, int32_t restored) const = 0;
    // Asked after each record: true ends the restore there.
    virtual bool stopAsked() const = 0;
};

// What a restore did.
struct RestoreOutcome {
    QString keptCopy; // where the file as it was stays; "" when the restore could not run
    int32_t restored = 0; // the records gathered into the new folder
    bool stopped = false; // stopped between records: the records not reached yet are in no folder
};

// Throws the folder tree away and collects every readable record of a known form into one new
// folder under the main folder, beside an empty Recycle Bin. The file as it was stays at the
// database's path followed by "-r". The records reach the file together, in one transaction on
// the copy; a stop keeps the records gathered until then, in their folder. When it could not
// run, the user was told and the database is as it was, and open.
RestoreOutcome restoreRecords(const RestoreDisplay* display = nullptr);

} // namespace korva
