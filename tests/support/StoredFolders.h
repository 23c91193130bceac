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

// The id of the folder's first sub-folder with that name; 0 when it has none.
inline int32_t subFolderNamed(int32_t folderId, const QString& name)
{
    const FolderInfo folder = storedFolder(folderId);
    for (int32_t i = 0; i < folder.SubFolderCount; ++i)
        if (storedFolder(folder.SubFolderIds[size_t(i)]).Name == name)
            return folder.SubFolderIds[size_t(i)];
    return 0;
}

} // namespace korva::testing
