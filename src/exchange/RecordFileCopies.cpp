/*
 * Carries stored files from one database to another by way of a temporary folder. Both passes walk
 * a record's file values and attachments the same way: the first writes each named file out under
 * its source id, the second stores it and rewrites the id. Two sets remember which ids were
 * written and which failed.
 */
#include "exchange/RecordFileCopies.h"

#include "base/Log.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/Attachments.h"
#include "store/RecordData.h"
#include "store/TypedValues.h"

#include <algorithm>

namespace korva {

namespace {

const QString fileIdKey = QStringLiteral("file_id");

// Calls act with the value and the key of each stored file the record names.
template <class Record, class Act>
void forEachFileKey(Record& record, Act act)
{
    // The smallest of the three bounds the loop: a Count of 5 with 4 values visits 4.
    const int16_t count = std::min<int16_t>(record.Count, int16_t(std::min(record.FieldIds.size(), record.Values.size())));
    for (int16_t i = 0; i < count; ++i) {
        auto& value = record.Values[size_t(i)];
        if (record.FieldIds[size_t(i)] == fieldAttachments) {
            const int32_t attachments = attachmentCount(value);
            for (int32_t n = 0; n < attachments; ++n) {
                if (!act(value, attachmentEntryKey(n, QStringLiteral("id"))))
                    return;
            }
        } else if (neIsFileValue(value)) {
            if (!act(value, fileIdKey))
                return;
        }
    }
}

} // namespace

// Qt replaces the X's to make a unique folder, and deletes it with its files when this object is
// destroyed.
RecordFileCopies::RecordFileCopies()
    : m_folder(suGetTempFolder() + QStringLiteral("imdata-XXXXXX"))
{
}

QString RecordFileCopies::pathOf(int32_t sourceFileId) const
{
    return m_folder.filePath(QStringLiteral("imdata") + QString::number(sourceFileId) + QStringLiteral(".dat"));
}

void RecordFileCopies::take(int32_t sourceFileId)
{
    if (sourceFileId <= 0 || m_taken.contains(sourceFileId) || m_missing.contains(sourceFileId))
        return;
    if (m_folder.isValid() && engine::ffInFile(sourceFileId, pathOf(sourceFileId))) {
        m_taken.insert(sourceFileId);
        return;
    }
    // Remembered so that later records naming the same file neither retry nor log again.
    m_missing.insert(sourceFileId);
    txLogEvent(QStringLiteral("Import: the source's stored file ") + QString::number(sourceFileId)
                   + QStringLiteral(" could not be read: ") + engine::lastError(),
               QStringLiteral("debug"));
}

void RecordFileCopies::takeFrom(const RecordData& record)
{
    forEachFileKey(record, [this](const QString& value, const QString& key) {
        take(ParGetNum(value, key));
        return true;
    });
}

bool RecordFileCopies::store(int32_t sourceFileId, int32_t& newId)
{
    // Stays 0 for a file not taken, which still counts as success; after the engine call, 0 means
    // refusal.
    newId = 0;
    if (!m_taken.contains(sourceFileId))
        return true;
    engine::ffOutFile(newId, pathOf(sourceFileId));
    return newId > 0;
}

// Run once per record: afterwards the keys hold new ids, which a second run would look up as
// source ids.
bool RecordFileCopies::storeInto(RecordData& record)
{
    bool stored = true;
    forEachFileKey(record, [this, &stored](QString& value, const QString& key) {
        int32_t newId = 0;
        stored = store(ParGetNum(value, key), newId);
        if (stored)
            ParSet(value, key, QString::number(newId));
        return stored;
    });
    return stored;
}

} // namespace korva
