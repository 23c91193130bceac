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

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
constexpr int32_t lowestSubFolderId = 4; // ids 1..3 are the head, the forms and the main folder

void checkCounts(FolderInfo& folder)
{
    if (folder.SubFolderCount > maxSubFolders || folder.SubFolderCount < 0) {
        suMsgBox(QStringLiteral("ERROR: Incorrect number of subroots in the root: ") + QString::number(folder.Id)
                 + QStringLiteral(" - ") + QString::number(folder.RecordCount) + QStringLiteral(" - ")
                 + QString::number(folder.SubFolderCount) + QStringLiteral(" - ") + QString::number(folder.ParentId));
        folder.SubFolderCount = 0;
    }
    if (folder.RecordCount > maxFolderRecords || folder.RecordCount < 0) {
        folder.RecordCount = 0;
        suMsgBox(QStringLiteral("ERROR: Incorrect number of records in the root: ") + QString::number(folder.Id));
    }
}

void cutAtBadSubFolder(FolderInfo& folder)
{
    const auto first = folder.SubFolderIds.begin();
    const auto bad = std::find_if(first, first + folder.SubFolderCount, [](int32_t id) { return id < lowestSubFolderId; });
    if (bad == first + folder.SubFolderCount)
        return;
    suMsgBox(QStringLiteral("SubRoot has incorret ID: ") + QString::number(*bad) + txGetText(535, 0));
    folder.SubFolderCount = int32_t(bad - first);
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
    f2SetDirection(reading);
    if (!reading || tag >= folderTag)
        f2IoStr(folder.Params);
    else
        folder.Params.clear();
    f2Io4(folder.Colour);
    f2IoStr(folder.IconKey);
    f2Io4(folder.Id);
    f2IoStr(folder.Name);
    f2Io4(folder.Serial);
    f2Io4(folder.RecordCount);
    f2Io4(folder.SubFolderCount);
    f2Io4(folder.ParentId);
    f2Io4(folder.TableStyleId);
    checkCounts(folder);
    if (folder.SubFolderCount > 0) {
        f2IoArr(folder.SubFolderIds.data(), folder.SubFolderCount * 4);
        cutAtBadSubFolder(folder);
    }
    if (reading)
        folder.RecordIds.assign(size_t(folder.RecordCount) + size_t(folderRecordSpare), 0);
    else if (folder.RecordIds.size() < size_t(folder.RecordCount))
        folder.RecordIds.resize(size_t(folder.RecordCount), 0);
    if (folder.RecordCount > 0)
        f2IoArr(folder.RecordIds.data(), folder.RecordCount * 4);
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

bool neSaveRoot(int32_t folderId, const FolderInfo& folder, bool noBroadcast)
{
    if (folderId < 1 || folder.Unreadable || !neCacheFolder(folder, true))
        return true;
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
        FolderInfo stored = folder;
        engine::ffUpdateElBegin();
        engine::ffOut4(folderTag);
        neSerializeRoot(0, stored, folderTag);
        if (!engine::ffUpdateElEnd(folderId)) {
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

} // namespace korva
