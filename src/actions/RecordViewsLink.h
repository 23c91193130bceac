// What the record and folder actions ask of the windows that show records and folders: the
// record grids and their selection, the record windows, the folder tree. The window layer
// installs its link at start-up; until then, and in programs without windows, the link answers
// as a program that shows nothing.
#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

class QObject;
class QWidget;

namespace korva {

struct FolderInfo;
struct RecordData;

class RecordViewsLink {
public:
    virtual ~RecordViewsLink() = default;

    // The Record menu was opened for the shown record alone.
    virtual bool shownRecordOnly() { return false; }
    // The records selected in the main window's record grid.
    virtual void mainGridSelectedRecordIds(
        std::vector<int32_t>& /*ids*/, int32_t& count, bool /*readableOnly*/)
    {
        count = 0;
    }
    // The record window that holds an open record closes, without saving with withoutSaving.
    virtual void closeRecordWindow(QObject* /*holder*/, bool /*withoutSaving*/) { }
    // A deleted record's row leaves the record grids and the relation grids of the record windows;
    // rows that show its data are drawn again.
    virtual void removeRecordFromViews(int32_t /*recordId*/) { }
    // After a bulk deletion the record grids' rows of the deleted records take no room.
    virtual void hideDeletedRecordRows(const std::vector<int32_t>& /*ids*/) { }
    // The folder's node in the folder tree shows its name and look again.
    virtual void refreshFolderNode(const FolderInfo& /*folder*/) { }
    // The current folder's sub-folder nodes are made again in their stored order.
    virtual void addSubFolderNodesAgain() { }
    // The folders whose nodes are expanded in the folder tree (at most 32); without a tree the
    // list stays as it was, its count kept within 0..32.
    virtual void rememberExpandedFolders(int16_t& count, std::array<int32_t, 33>& /*ids*/)
    {
        count = std::clamp<int16_t>(count, 0, 32);
    }
    // Expands the folder tree's nodes of the folders the database remembers.
    virtual void restoreExpandedFolders() { }
};

// The installed link, or the one without windows.
RecordViewsLink& recordViewsLink();
// The window layer installs its link at start-up; nullptr goes back to none.
void setRecordViewsLink(RecordViewsLink* link);

} // namespace korva
