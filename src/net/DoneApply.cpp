/*
 * Repeats in memory what a sharing peer has already done to folders and records, so that folder
 * copies, open and cached records, the folder tree and the main grid agree with it. netApplyDone
 * cuts a broadcast at Chr(8) and picks a handler by its first field. Changes to a folder's record
 * list go through netApplyFolderChange, which finds the copy held in memory, and on to
 * netChangeFolder, which alters that copy. Grid rows follow only when the copy is
 * gDatabase.curFolder itself.
 */
#include "net/DoneApply.h"

#include "actions/RecordDelete.h"
#include "actions/RecordViewsLink.h"
#include "base/MainWindowLink.h"
#include "base/TextCodec.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/FolderSelection.h"
#include "store/FolderTreeList.h"
#include "store/IdList.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordData.h"
#include "store/RecordMoves.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

constexpr QChar doneFieldSeparator = QChar(8);

// A payload with too few fields gives an empty text here, and doneNumber then gives 0, as it does
// for text that is no number.
QString doneField(const QStringList& fields, qsizetype index) { return index < fields.size() ? fields[index] : QString(); }
int32_t doneNumber(const QStringList& fields, qsizetype index) { return doneField(fields, index).toInt(); }

std::vector<int32_t> idList(const QString& data)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(data.trimmed(), ids, count, QStringLiteral(" "));
    // The parser reports its count apart from the vector, so the vector is brought to that size; a
    // negative count gives an empty list.
    ids.resize(size_t(std::max(count, 0)));
    return ids;
}

// Compares addresses, not IDs: a second copy of the shown folder, such as its folder cache entry,
// does not count as shown and leaves the grid alone.
bool isShownFolder(const FolderInfo& folder) { return &folder == &gDatabase.curFolder; }

// Shows the changed folder again; the display reads the folder through the folder cache, so a
// cached copy takes the change first.
void showFolderAgain(const FolderInfo& folder)
{
    if (const int32_t slot = folderCacheSlot(folder.Id); slot >= 0)
        gDatabase.folderCache[size_t(slot)] = folder;
    recordViewLink().showFolder(folder.Id, 0, false);
}

// Draws the main grid without redrawing until the scope ends.
struct GridRedrawPause {
    GridRedrawPause() { recordViewLink().setGridRedraw(false); }
    // Switches redrawing on without regard to its earlier state, so pauses must follow one another
    // and not nest.
    ~GridRedrawPause() { recordViewLink().setGridRedraw(true); }
    GridRedrawPause(const GridRedrawPause&) = delete;
    GridRedrawPause& operator=(const GridRedrawPause&) = delete;
};

void applyNewFolder(const QStringList& fields)
{
    FolderInfo folder;
    FolderInfo parent;
    neLoadRoot(doneNumber(fields, 1), folder, true);
    // The parent's ID comes from the folder just loaded, so the new folder has to be read first.
    neLoadRoot(folder.ParentId, parent, true);
    // The tree gets a node only under the main folder or under a parent that has a node itself.
    if (parent.Id == mainFolderId || recordViewLink().hasFolderNode(parent.Id))
        recordViewLink().showFolderNode(folder.Id);
    qeRootChanged(folder);
    qeRootChanged(parent);
}

void applyFolderMove(const QStringList& fields)
{
    const int32_t folderId = doneNumber(fields, 1);
    const int32_t newParentId = doneNumber(fields, 2);
    const int32_t oldParentId = doneNumber(fields, 3);
    // The old node goes before the new one is made, and whether there was one is kept for the
    // decision further down.
    const bool hadNode = recordViewLink().removeFolderNode(folderId);
    FolderInfo folder;
    FolderInfo newParent;
    FolderInfo oldParent;
    neLoadRoot(folderId, folder, true);
    neLoadRoot(newParentId, newParent, true);
    // When a folder stays under the same parent, that parent is already in newParent; it is
    // neither loaded nor announced a second time.
    if (oldParentId != newParentId)
        neLoadRoot(oldParentId, oldParent, true);
    qeRootChanged(folder);
    qeRootChanged(newParent);
    if (hadNode || recordViewLink().hasFolderNode(newParentId) || newParentId == mainFolderId)
        recordViewLink().showFolderNode(folderId);
    if (oldParentId != newParentId)
        qeRootChanged(oldParent);
    // Whichever folder moved, the tree ends on the current folder: its node is selected if it can
    // be shown, otherwise qeShowTreeSelection sets the selection.
    if (recordViewLink().showFolderNode(gDatabase.curFolder.Id))
        recordViewLink().selectFolderNode();
    else
        qeShowTreeSelection();
}

void applyDeletion(const QStringList& fields)
{
    FolderInfo folder;
    neLoadRoot(doneNumber(fields, 1), folder, false);
    std::vector<int32_t> ids;
    // The record IDs start at the fourth field, one ID to a field.
    for (qsizetype i = 3; i < fields.size(); ++i)
        ids.push_back(fields[i].toInt());
    pvDeleteRecords(
        gDatabase.curRecord, mainWindowLink().window(), folder, doneNumber(fields, 2), ids, true, true, true);
    // The deletion took the records out of this copy of the folder; the cached copy follows.
    if (folderCacheSlot(folder.Id) >= 0)
        (void)neCacheFolder(folder, false); // the peer that deleted the records stored the folder
}

// A moved record's open copy and cached copy take their new folder and the folder they came from.
void moveRecordCopies(int32_t recordId, int32_t sourceId, int32_t targetId)
{
    const auto moveCopy = [&](RecordData& record) {
        int16_t position = -2;
        qePutData(record, fieldPreviousFolder, QString::number(sourceId), position);
        qeSetRecFolderId(record, targetId);
    };
    const int32_t slot = findOpenRecordSlot(recordId);
    if (slot >= 0)
        moveCopy(gDatabase.openRecs[size_t(slot)].Record);
    RecordData cached;
    // cachedRecord fills a separate copy, so the changed record must be put back into the cache;
    // the open record above is changed in place.
    if (cachedRecord(recordCacheSlot(recordId), cached)) {
        moveCopy(cached);
        (void)neCacheRecord(cached, false, -1); // the peer that moved the record stored it
    }
}

void applyRecordMove(const QStringList& fields)
{
    const int32_t sourceId = doneNumber(fields, 1);
    const int32_t targetId = doneNumber(fields, 2);
    // The current record's place among the grid's rows (0 when it has none).
    const int32_t currentRow = gDatabase.curRecord.Id > 0
        ? std::max(recordViewLink().rowShowingRecord(gDatabase.curRecord.Id), 0)
        : 0;
    // netChangeFolder takes its IDs as one text parted by blanks. With the fields move_recs, 4, 9,
    // 12, 15 this gives "12 15", which folder 4 then loses and folder 9 gains.
    QString ids;
    for (qsizetype i = 3; i < fields.size(); ++i)
        ids += (i > 3 ? QStringLiteral(" ") : QString()) + fields[i];
    netApplyFolderChange(sourceId, QStringLiteral("recsmovefrom"), ids);
    netApplyFolderChange(targetId, QStringLiteral("recsmoveto"), ids);
    for (int32_t id : idList(ids))
        moveRecordCopies(id, sourceId, targetId);
    // The current record may have left the grid with the move. currentRow was read before any row
    // was removed, so the selection can go to a record near the old place.
    if (gDatabase.curRecord.Id <= 0 || recordViewLink().rowShowingRecord(gDatabase.curRecord.Id) < 0)
        qeSelectNearestRecord(currentRow);
}

} // namespace

// Splitting gives at least one field even for an empty payload, so front() is valid; an unknown
// action changes nothing. new_record and clone_recs carry their IDs in a single field, while
// move_recs and del_recs use one field for each.
void netApplyDone(const QString& payload)
{
    const QStringList fields = payload.split(doneFieldSeparator);
    const QString& action = fields.front();
    if (action == u"new_root")
        applyNewFolder(fields);
    else if (action == u"move_root")
        applyFolderMove(fields);
    else if (action == u"new_record")
        netApplyFolderChange(doneNumber(fields, 1), QStringLiteral("newrec"), doneField(fields, 2));
    else if (action == u"del_recs")
        applyDeletion(fields);
    else if (action == u"clone_recs")
        netApplyFolderChange(doneNumber(fields, 1), QStringLiteral("recsmoveto"), doneField(fields, 3));
    else if (action == u"move_recs")
        applyRecordMove(fields);
}

void netApplyFolderChange(int32_t folderId, const QString& kind, const QString& data)
{
    const int32_t slot = folderCacheSlot(folderId);
    // The shown folder is changed first and then copied over its cache entry, so both stay equal.
    // A folder that is neither shown nor cached has no copy here to correct, and the call does
    // nothing.
    if (folderId == gDatabase.curFolder.Id) {
        netChangeFolder(gDatabase.curFolder, kind, data);
        if (slot >= 0)
            gDatabase.folderCache[size_t(slot)] = gDatabase.curFolder;
    } else if (slot >= 0) {
        netChangeFolder(gDatabase.folderCache[size_t(slot)], kind, data);
    }
}

void netChangeFolder(FolderInfo& folder, const QString& kind, const QString& data)
{
    if (kind == u"newrec") {
        // Read before the append, which raises the count: a folder that was empty is shown anew as
        // a whole, while one with records just gets a row added. Only the first ID of the data is
        // used.
        const bool hadRecords = folder.RecordCount > 0;
        const std::vector<int32_t> ids = idList(data);
        if (ids.empty())
            return;
        qeAppendFolderRecords(folder, ids.data(), 1);
        if (isShownFolder(folder)) {
            if (hadRecords) {
                GridRedrawPause pause;
                int32_t id = ids.front();
                lstAddRec(id);
            } else {
                showFolderAgain(folder);
            }
        }
    } else if (kind == u"recsmovefrom") {
        const std::vector<int32_t> ids = idList(data);
        std::vector<int16_t> flags;
        bool currentRecord = false;
        // Removal takes two steps: the IDs are first turned into flags on the folder's records,
        // then the flagged records are taken out.
        qeMarkFolderRecords(folder, ids.data(), int32_t(ids.size()), flags, currentRecord);
        qeRemoveFolderRecords(folder, flags);
        if (isShownFolder(folder)) {
            // This pause ends with its block, before netShowFolderRecords starts its own.
            GridRedrawPause pause;
            for (int32_t id : ids)
                recordViewLink().removeRecordRow(id);
        }
        netShowFolderRecords(folder, 0);
    } else if (kind == u"recsmoveto") {
        const std::vector<int32_t> ids = idList(data);
        qeAppendFolderRecords(folder, ids.data(), int32_t(ids.size()));
        netShowFolderRecords(folder, int32_t(ids.size()));
    } else if (kind == u"root_changed") {
        // name, colour, icon key and settings; the name and icon key travel encoded like the settings.
        const QStringList fields = data.split(doneFieldSeparator);
        // Here data is the whole change message, so field 0 is its name and field 1 the folder ID;
        // the values begin at field 2.
        folder.Name = txDecodeString(doneField(fields, 2));
        folder.Colour = doneNumber(fields, 3);
        folder.IconKey = txDecodeString(doneField(fields, 4));
        folder.Params = txDecodeString(doneField(fields, 5));
        recordViewsLink().refreshFolderNode(folder);
        // The settings hold the folder's access rules, so access is worked out again once Params
        // is replaced.
        qeRefreshRootAccess(folder.Id);
    }
    qeRootChanged(folder);
}

void netShowFolderRecords(FolderInfo& folder, int32_t addedCount)
{
    if (!isShownFolder(folder))
        return;
    if (folder.RecordCount == 0 || gDatabase.curRecord.Id <= 0) {
        showFolderAgain(folder);
    } else {
        GridRedrawPause pause;
        // Relies on new records standing at the end of RecordIds. With 10 records and 3 added,
        // first is 7 and entries 7 to 9 are looked at; with 0 added the loop does not run, and an
        // addedCount above the total starts at 0.
        const int32_t first = std::max(folder.RecordCount - std::max(addedCount, 0), 0);
        for (int32_t i = first; i < folder.RecordCount; ++i) {
            const int32_t id = folder.RecordIds[size_t(i)];
            // Here 0 means that the record has no row, unlike rowShowingRecord, where a negative
            // number does. The test keeps a record from getting a second row.
            if (recordViewLink().findRecordRow(id) == 0)
                recordViewLink().addRecordRow(id);
        }
        recordViewLink().fillVisibleRows(false);
    }
    qeRootChanged(folder);
}

} // namespace korva
