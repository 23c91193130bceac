#include "net/StoredFileOwners.h"

#include "platform/engine/Engine.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordFiles.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace korva {

namespace {

struct OwnerIndex {
    engine::ContentStamp stamp;
    std::unordered_map<int32_t, std::vector<int32_t>> recordsOfFile;
};

std::optional<OwnerIndex>& ownerIndex()
{
    static std::optional<OwnerIndex> index;
    return index;
}

bool isRecordTag(int32_t kind) { return kind >= 0x30000001 && kind <= recordTag; }

OwnerIndex walkRecords()
{
    OwnerIndex index;
    index.stamp = engine::ffContentStamp();
    int32_t end = 0;
    engine::ffProGetElN(end);
    for (int32_t id = 1; id < end; ++id) {
        int32_t kind = 0;
        engine::ffProGetElType(id, kind);
        if (!isRecordTag(kind))
            continue;
        RecordData record;
        if (!neLoadQeRec(id, record, true, true))
            continue;
        for (const int32_t file : recordFileIds(record))
            index.recordsOfFile[file].push_back(id);
    }
    return index;
}

bool inLibrary(int32_t fileId)
{
    const DbHead& head = gDbHead;
    const auto holds = [fileId](const auto& ids, int32_t count) {
        const auto end = ids.begin() + std::clamp<int32_t>(count, 0, int32_t(ids.size()));
        return std::find(ids.begin(), end, fileId) != end;
    };
    return holds(head.IconIds, head.IconCount) || holds(head.PictureIds, head.PictureCount);
}

// One of the records the walk found naming the file still names it and the user may read it.
bool readableOwner(const OwnerIndex& index, int32_t userIndex, int32_t fileId)
{
    const auto found = index.recordsOfFile.find(fileId);
    if (found == index.recordsOfFile.end())
        return false;
    for (const int32_t recordId : found->second) {
        RecordData record;
        if (!neLoadQeRec(recordId, record, true, true))
            continue;
        const std::vector<int32_t> files = recordFileIds(record);
        if (std::find(files.begin(), files.end(), fileId) != files.end()
            && qeRecordAccess(record, false, userIndex, -1) >= accessRead
            && qeFolderAccess(record.FolderId, userIndex, 0) >= accessRead)
            return true;
    }
    return false;
}

} // namespace

bool userMayReadStoredFile(int32_t userIndex, int32_t fileId)
{
    if (inLibrary(fileId))
        return true;
    std::optional<OwnerIndex>& index = ownerIndex();
    if (index && readableOwner(*index, userIndex, fileId))
        return true;
    if (index && index->stamp == engine::ffContentStamp())
        return false;
    index = walkRecords();
    return readableOwner(*index, userIndex, fileId);
}

void removeUnattachedFiles(const QString& fileIds)
{
    std::vector<int32_t> left;
    for (const QString& text : fileIds.split(u' ', Qt::SkipEmptyParts)) {
        const int32_t fileId = text.toInt();
        if (fileId > 0 && !inLibrary(fileId))
            left.push_back(fileId);
    }
    // Record 0 is no record: the engine's search of every record's bytes finds those naming a
    // file, and a file whose records cannot be searched for stays. The client is gone, so nobody
    // waits for the answer: a file the engine refuses to delete is only left over.
    (void)deleteFileElements(unsharedFileIds(0, left));
}

void forgetStoredFileOwners() { ownerIndex().reset(); }

} // namespace korva
