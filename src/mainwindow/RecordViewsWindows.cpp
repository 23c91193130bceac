/*
 * Answers the record and folder actions from the main window's menu, grid and tree. The actions
 * work through the RecordViewsLink interface, and the single object here passes nearly every call
 * straight on to the code that owns the view. It keeps no state of its own.
 */
#include "mainwindow/RecordViewsWindows.h"

#include "actions/RecordViewsLink.h"
#include "mainwindow/DeletedRecordViews.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "mainwindow/FolderTreeExpansion.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Menu.h"
#include "tableview/GridSelection.h"
#include "tableview/RecordRows.h"
#include "tableview/SelectedRecords.h"

namespace korva {

namespace {

class RecordViewsWindows final : public RecordViewsLink {
public:
    // True while the Record menu carries the tag that PopUpRecordMenu sets for a single record;
    // false when no main window is loaded.
    bool shownRecordOnly() override
    {
        const MainForm* form = MainForm::loaded();
        return form && form->mnuRecord->Tag() == QLatin1String("onlyone");
    }

    void mainGridSelectedRecordIds(std::vector<int32_t>& ids, int32_t& count, bool readableOnly) override
    {
        // Without a main grid, ids and count stay as the caller passed them.
        if (const grid::Grid* grid = mainRecordGrid())
            tsGetSelectedRecordIds(*grid, ids, count, readableOnly);
    }

    void closeRecordWindow(QObject* holder, bool withoutSaving) override
    {
        closeDeletedRecordWindow(holder, withoutSaving);
    }

    void removeRecordFromViews(int32_t recordId) override { removeDeletedRecordFromViews(recordId); }

    void hideDeletedRecordRows(const std::vector<int32_t>& ids) override
    {
        // The qualified name is needed: unqualified, the call would find this member and recurse
        // without end.
        korva::hideDeletedRecordRows(ids);
    }

    void refreshFolderNode(const FolderInfo& folder) override { pvRefreshFolderNode(folder); }

    void addSubFolderNodesAgain() override { pvAddSubFolderNodesAgain(); }

    void rememberExpandedFolders(int16_t& count, std::array<int32_t, 33>& ids) override
    {
        rememberTreeExpandedFolders(count, ids);
    }

    void restoreExpandedFolders() override { restoreTreeExpandedFolders(); }
};

} // namespace

RecordViewsLink& recordViewsWindows()
{
    static RecordViewsWindows link;
    return link;
}

} // namespace korva
