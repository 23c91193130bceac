// Reading folders back from the open database, as a test checks what a command stored.
#pragma once

#include "store/FolderElement.h"
#include "store/FolderInfo.h"

#include <QStringList>

#include <cstdint>

namespace korva::testing {

inline FolderInfo storedFolder(int32_t folderId)
{
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    return folder;
}

// The names of the folder's sub-folders, in their stored order.
inline QStringList subFolderNames(int32_t folderId)
{
    const FolderInfo folder = storedFolder(folderId);
    QStringList names;
    for (int32_t i = 0; i < folder.SubFolderCount; ++i)
        names << storedFolder(folder.SubFolderIds[size_t(i)]).Name;
    return names;
}

} // namespace korva::testing
