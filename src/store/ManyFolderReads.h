// A walk that reads each folder it has not cached once: once it has read many of them, the file
// keeps few pages cached for the rest of the walk (they would push out what the caches hold
// anyway, and the folders read are in the folder cache).
#pragma once

#include "platform/engine/Engine.h"
#include "store/FolderCache.h"

#include <cstdint>

namespace korva {

class ManyFolderReads {
public:
    ManyFolderReads() = default;
    ~ManyFolderReads()
    {
        if (m_read >= manyFolders)
            engine::ffReadOnce(false);
    }
    ManyFolderReads(const ManyFolderReads&) = delete;
    ManyFolderReads& operator=(const ManyFolderReads&) = delete;

    // The walk is about to read the folder.
    void note(int32_t folderId)
    {
        if (m_read < manyFolders && folderCacheSlot(folderId) < 0 && ++m_read == manyFolders)
            engine::ffReadOnce(true);
    }

private:
    static constexpr int32_t manyFolders = 1000;
    int32_t m_read = 0;
};

} // namespace korva
