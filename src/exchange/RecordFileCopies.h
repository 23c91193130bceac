// The stored files of records taken from the source: written to a private temporary folder
// while the source is open, and stored as new files of the open database after the switch back.
#pragma once

#include <QSet>
#include <QTemporaryDir>

#include <cstdint>

namespace korva {

struct RecordData;

class RecordFileCopies {
public:
    RecordFileCopies();
    RecordFileCopies(const RecordFileCopies&) = delete;
    RecordFileCopies& operator=(const RecordFileCopies&) = delete;

    // While the source is open: writes every file the record's file values and attachments
    // name to the folder (each file element once).
    void takeFrom(const RecordData& record);
    // After the switch back: stores each file the record names as a new file element here and
    // points the value at it. A file the source could not give is no longer named (its id
    // becomes 0), so the value never points at an element of this database that is another
    // file. False when the engine refused to store a file; the record is then half done.
    bool storeInto(RecordData& record);
    // The files the source could not give.
    int32_t missingCount() const { return int32_t(m_missing.size()); }

private:
    QString pathOf(int32_t sourceFileId) const;
    void take(int32_t sourceFileId);
    // The new id for the source file, 0 when it is missing; false when the engine refused it.
    bool store(int32_t sourceFileId, int32_t& newId);

    QTemporaryDir m_folder;
    QSet<int32_t> m_taken;
    QSet<int32_t> m_missing;
};

} // namespace korva
