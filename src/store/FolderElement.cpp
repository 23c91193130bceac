#include "store/FolderElement.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/TextCodec.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/EngineStream.h"
#include "store/FolderAccess.h"
#include "store/FolderCache.h"
#include "store/FolderInfo.h"
#include "store/IdMaps.h"
#include "store/ImportSource.h"
#include "store/NetMode.h"
#include "store/NewObjects.h"
#include "store/RecordViewLink.h"
#include "store/ShareLink.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
constexpr int32_t lowestSubFolderId = 4; // ids 1..3 are the head, the forms and the main folder

// The counts the lists are stored and read by: an impossible count becomes 0, with a message.
void checkCounts(int32_t folderId, int32_t parentId, int32_t& records, int32_t& subFolders)
{
    if (subFolders > maxSubFolders || subFolders < 0) {
        suMsgBox(QStringLiteral("ERROR: Incorrect number of subroots in the root: ") + QString::number(folderId)
                 + QStringLiteral(" - ") + QString::number(records) + QStringLiteral(" - ")
                 + QString::number(subFolders) + QStringLiteral(" - ") + QString::number(parentId));
        subFolders = 0;
    }
    if (records > maxFolderRecords || records < 0) {
        records = 0;
        suMsgBox(QStringLiteral("ERROR: Incorrect number of records in the root: ") + QString::number(folderId));
    }
}

// The count of sub-folder ids before the first one of 3 or less (told in a message).
int32_t validSubFolders(std::span<const int32_t> ids)
{
    const auto bad = std::find_if(ids.begin(), ids.end(), [](int32_t id) { return id < lowestSubFolderId; });
    if (bad == ids.end())
        return int32_t(ids.size());
    suMsgBox(QStringLiteral("SubRoot has incorret ID: ") + QString::number(*bad) + txGetText(535, 0));
    return int32_t(bad - ids.begin());
}

// The list's first count ids, those it lacks written as 0.
void writeIds(const std::vector<int32_t>& ids, int32_t count)
{
    const auto listed = int32_t(std::min(ids.size(), size_t(count)));
    engine::ffOutArr(ids.data(), listed * 4);
    if (count > listed)
        (void)engine::xffOutRoom((count - listed) * 4);
}

// The fields between the parameters and the lists, in their stored order, each passed to
// number or text: one order for the reader and the writer.
template <class Folder, class Number, class Text> void headFields(Folder& folder, Number number, Text text)
{
    number(folder.Colour);
    text(folder.IconKey);
    number(folder.Id);
    text(folder.Name);
    number(folder.Serial);
    number(folder.RecordCount);
    number(folder.SubFolderCount);
    number(folder.ParentId);
    number(folder.TableStyleId);
}

// The stored form of the folder after its kind tag, written from the folder as it stands. The
// counts go out as they are and the lists as long as the reader will take them, so that both
// correct an impossible count alike; ids missing from a short list are stored as 0. The
// record list, which ends the stored form, is left out and answered: the caller writes it.
std::span<const int32_t> writeFolderBeforeRecords(const FolderInfo& folder)
{
    f2SetDirection(0);
    f2WriteStr(folder.Params);
    headFields(folder, [](int32_t value) { engine::ffOut4(value); }, [](const QString& text) { f2WriteStr(text); });
    int32_t records = folder.RecordCount;
    int32_t subFolders = folder.SubFolderCount;
    checkCounts(folder.Id, folder.ParentId, records, subFolders);
    if (subFolders > 0) {
        writeIds(folder.SubFolderIds, subFolders);
        const size_t listed = std::min(folder.SubFolderIds.size(), size_t(subFolders));
        (void)validSubFolders(std::span(folder.SubFolderIds).first(listed)); // the reader cuts the list there
    }
    const auto recordCount = size_t(std::max(records, 0));
    if (recordCount <= folder.RecordIds.size())
        return std::span(folder.RecordIds).first(recordCount);
    writeIds(folder.RecordIds, records);
    return {};
}

// A folder that could not be read: the defaults of a new folder for the logged-in user under
// the asked id.
void placeholderFolder(FolderInfo& folder, int32_t folderId)
{
    folder = FolderInfo{};
    neInitFolder(folder, QString::number(gCurUser));
    folder.Id = folderId;
    folder.Unreadable = folderMissing;
}

// The element of the folder read into it; false when it cannot be read whole.
bool readFolderElement(int32_t folderId, FolderInfo& folder)
{
    int32_t readable = 0;
    if (folderId > 0)
        engine::ffReadElBegin(folderId, readable);
    if (!readable)
        return false;
    int32_t tag = 0;
    engine::ffIn4(tag);
    f2SetDirection(-1);
    neSerializeRoot(-1, folder, tag);
    // A short element read as zeros would store them at the next save: keep it a placeholder.
    return engine::ffReadElEnd() == engine::StreamError::None;
}

} // namespace

void neSerializeRoot(int16_t reading, FolderInfo& folder, int32_t tag)
{
    if (!reading) {
        const std::span<const int32_t> records = writeFolderBeforeRecords(folder);
        engine::ffOutArr(records.data(), int32_t(records.size_bytes()));
        return;
    }
    f2SetDirection(reading);
    if (tag >= folderTag)
        f2ReadStr(folder.Params);
    else
        folder.Params.clear();
    headFields(folder, [](int32_t& value) { engine::ffIn4(value); }, [](QString& text) { f2ReadStr(text); });
    checkCounts(folder.Id, folder.ParentId, folder.RecordCount, folder.SubFolderCount);
    folder.SubFolderIds.assign(size_t(folder.SubFolderCount), 0);
    if (folder.SubFolderCount > 0) {
        engine::ffInArr(folder.SubFolderIds.data(), folder.SubFolderCount * 4);
        folder.SubFolderCount = validSubFolders(folder.SubFolderIds);
    }
    folder.RecordIds.assign(size_t(folder.RecordCount) + size_t(folderRecordSpare), 0);
    if (folder.RecordCount > 0)
        engine::ffInArr(folder.RecordIds.data(), folder.RecordCount * 4);
}

QByteArray folderElementWithoutContents(const QByteArray& element)
{
    qsizetype at = 0;
    const auto number = [&element, &at]() -> int32_t {
        int32_t value = 0;
        if (at < 0 || element.size() - at < 4) {
            at = -1;
            return value;
        }
        std::memcpy(&value, element.constData() + at, 4);
        at += 4;
        return value;
    };
    const auto skipText = [&element, &at, &number] {
        const int32_t length = number();
        at = at >= 0 && length >= 0 && element.size() - at >= length ? at + length : -1;
    };
    const int32_t tag = number();
    if (tag != folderTag && tag != folderTagWithoutParams)
        return {};
    if (tag == folderTag)
        skipText(); // Params
    number();       // Colour
    skipText();     // IconKey
    number();       // Id
    skipText();     // Name
    number();       // Serial
    const qsizetype counts = at;
    for (int i = 0; i < 4; ++i) // RecordCount, SubFolderCount, ParentId, TableStyleId
        number();
    if (at < 0)
        return {};
    QByteArray out = element.left(at);
    std::memset(out.data() + counts, 0, 8);
    return out;
}

void neLoadRoot(int32_t folderId, FolderInfo& folder, bool bypassCaches)
{
    if (folderId <= 0) {
        placeholderFolder(folder, folderId);
        return;
    }
    const bool useCaches = !bypassCaches && !gImportSourceOpen;
    if (useCaches && folderId == gDatabase.curFolder.Id) {
        folder = gDatabase.curFolder;
        return;
    }
    const int32_t slot = useCaches ? folderCacheSlot(folderId) : -1;
    if (slot >= 0) {
        folder = gDatabase.folderCache[size_t(slot)];
    } else if (readFolderElement(folderId, folder)) {
        if (!gImportSourceOpen)
            (void)neCacheFolder(folder, false); // the folder was just read from its element: nothing to write
    } else {
        placeholderFolder(folder, folderId);
        suMsgBox(QStringLiteral("ERROR: Database Root with ID:") + QString::number(folderId) + QStringLiteral("is damaged"));
        return;
    }
    folder.Unreadable = folderReadable;
    if (qeRootAccess(folder, -1, 0) < 1) {
        folder.RecordCount = 0;
        folder.SubFolderCount = 0;
        folder.Unreadable = folderNoAccess;
    }
    if (folderId == mainFolderId)
        folder.ParentId = -1;
    if (bypassCaches && !gImportSourceOpen && folderId == gDatabase.curFolder.Id)
        gDatabase.curFolder = folder;
}

const FolderInfo* neCachedRoot(int32_t folderId)
{
    if (folderId <= 0 || gImportSourceOpen)
        return nullptr;
    if (folderId == gDatabase.curFolder.Id)
        return &gDatabase.curFolder;
    int32_t slot = folderCacheSlot(folderId);
    if (slot < 0) {
        FolderInfo read;
        if (!readFolderElement(folderId, read))
            return nullptr;
        slot = cacheReadFolder(std::move(read));
    }
    return &gDatabase.folderCache[size_t(slot)];
}

namespace {

// Writes the folder, cached already as it is now, and tells the peers.
bool storeRoot(int32_t folderId, const FolderInfo& folder, bool noBroadcast)
{
    // Name and icon key are encoded like the parameters, so no text can add a field.
    const QString change = QStringLiteral("root_changed") + fieldSeparator + QString::number(folderId) + fieldSeparator
        + txEncodeString(folder.Name) + fieldSeparator + QString::number(folder.Colour) + fieldSeparator
        + txEncodeString(folder.IconKey) + fieldSeparator + txEncodeString(folder.Params);
    if (gNetMode == 2) {
        if (!shareLink().sendDbChange(change, false)) {
            gDatabase.cacheSlotMap.forget(folderId);
            txLogEvent(QStringLiteral("neSaveRoot. ID=") + QString::number(folderId) + QStringLiteral(": ")
                           + shareLink().unsentChangeText(),
                       QStringLiteral("error"));
            return false;
        }
    } else {
        engine::ffUpdateElBegin();
        engine::ffOut4(folderTag);
        // The record list, maybe millions of ids, goes to the file from the folder itself.
        const std::span<const int32_t> records = writeFolderBeforeRecords(folder);
        if (!engine::ffUpdateElEndWith(folderId, reinterpret_cast<const char*>(records.data()), int64_t(records.size_bytes()))) {
            // Not stored: forget the cached copy so that the next save writes again.
            gDatabase.cacheSlotMap.forget(folderId);
            txLogEvent(QStringLiteral("neSaveRoot. ID=") + QString::number(folderId) + QStringLiteral(": ")
                           + engine::lastError(),
                       QStringLiteral("error"));
            return false;
        }
        if (!noBroadcast && gNetMode == 1)
            shareLink().sendToOthers(0, QStringLiteral("DBCH"), change);
    }
    if (!gImportSourceOpen && folderId == gDatabase.curFolder.Id) {
        gDatabase.curFolder = folder;
        recordViewLink().updateFolderMenu();
    }
    return true;
}

} // namespace

bool neSaveRoot(int32_t folderId, const FolderInfo& folder, bool noBroadcast)
{
    return folderId < 1 || folder.Unreadable || !neCacheFolder(folder, true) || storeRoot(folderId, folder, noBroadcast);
}

bool neSaveRoot(int32_t folderId, FolderInfo&& folder, bool noBroadcast)
{
    if (folderId < 1 || folder.Unreadable)
        return true;
    const FolderInfo* cached = neCacheChangedFolder(std::move(folder));
    return !cached || storeRoot(folderId, *cached, noBroadcast);
}

} // namespace korva
