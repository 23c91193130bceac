// A database with a folder tree, records, a recycle bin and users of three levels for the
// tests of moving records and folders, the folder tree and the walkers.
#pragma once

#include "support/DatabaseFixture.h"

#include "base/CurrentUser.h"
#include "base/Program.h"

#include "store/AccessRefused.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "support/RecordGridRows.h"
#include "tableview/RecordRows.h"

#include <vector>

namespace korva::testing {

class MovesFixture : public DatabaseFixture {
protected:
    MovesFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    // Users by index.
    static constexpr int32_t admin = 0; // full rights
    static constexpr int32_t ann = 1;   // may change
    static constexpr int32_t cid = 2;   // may read

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        loginAdministrator({{5, "Staff", 2, {}, {}}, {7, "Guests", 1, {}, {}}}, {{2, "Ann", 5}, {3, "Cid", 7}});
        // The rights the program offers, all granted to the administrator as its login reads
        // them from a group without settings of its own (deleting into the Recycle Bin needs one).
        gProgram.rightEnabled.fill(1);
        gUserRights.fill(1);
        recycleBin = addFolder(mainFolderId, QStringLiteral("Recycle Bin"));
        gDatabase.head.RecycleBinId = recycleBin;
    }

    // The folder as stored in the file.
    static FolderInfo storedFolder(int32_t folderId)
    {
        FolderInfo folder;
        neLoadRoot(folderId, folder, true);
        return folder;
    }
    static std::vector<int32_t> recordIds(int32_t folderId)
    {
        const FolderInfo folder = storedFolder(folderId);
        return {folder.RecordIds.begin(), folder.RecordIds.begin() + folder.RecordCount};
    }
    static std::vector<int32_t> subFolderIds(int32_t folderId)
    {
        const FolderInfo folder = storedFolder(folderId);
        return {folder.SubFolderIds.begin(), folder.SubFolderIds.begin() + folder.SubFolderCount};
    }
    // New records of form 1 in the folder, listed in its record list.
    static std::vector<int32_t> addListedRecords(int32_t folderId, int count)
    {
        std::vector<int32_t> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(addRecord(folderId));
        changeFolder(folderId, [&](FolderInfo& folder) {
            folder.RecordIds.insert(folder.RecordIds.begin() + folder.RecordCount, ids.begin(), ids.end());
            folder.RecordCount += int32_t(ids.size());
        });
        return ids;
    }

    int32_t recycleBin = 0;
};

} // namespace korva::testing
