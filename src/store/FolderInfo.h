// A folder of the tree in memory, and the folder the main window shows.
#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int32_t maxSubFolders = 512;
inline constexpr int32_t maxFolderRecords = 2000000;
// The record id list keeps this many spare entries beyond RecordCount when read.
inline constexpr int32_t folderRecordSpare = 6;

// Fixed element ids of every database.
inline constexpr int32_t headElementId = 1;
inline constexpr int32_t formsElementId = 2;
inline constexpr int32_t mainFolderId = 3;

// Unreadable states.
inline constexpr int16_t folderReadable = 0;
inline constexpr int16_t folderNoAccess = 1; // the user's level is below 1: counts are 0
inline constexpr int16_t folderMissing = 2;  // a placeholder with the defaults of a new folder

struct FolderInfo {
    int32_t Id = 0;
    int32_t Serial = 0;         // creation serial from the head's NextFolderSerial
    int32_t Colour = 0;         // RGB
    int32_t ParentId = 0;       // -1 for the main folder
    int32_t SubFolderCount = 0; // 0..512
    int32_t RecordCount = 0;    // 0..2,000,000
    int32_t TableStyleId = 0;   // -2 in a new folder
    int16_t NoRecordShown = 0;  // run time only
    QString Name;
    QString IconKey;
    std::vector<int32_t> SubFolderIds; // in the folder's order; at least SubFolderCount entries
    std::vector<int32_t> RecordIds;    // in the folder's order; at least RecordCount entries
    int16_t Unreadable = folderReadable;
    QString Params;             // layout, access rules, "!o" owners, "root_" settings
};

// Puts the sub-folder at the end of the folder's list.
inline void addSubFolder(FolderInfo& folder, int32_t subFolderId)
{
    folder.SubFolderIds.resize(size_t(std::max(folder.SubFolderCount, 0)));
    folder.SubFolderIds.push_back(subFolderId);
    ++folder.SubFolderCount;
}

} // namespace korva
