// The import's record and folder id maps put back as they were when an import step is not kept,
// so that they never name records or folders that the rollback took away.
#pragma once

#include "exchange/ExchangeState.h"
#include "exchange/ImportIdMaps.h"

namespace korva {

class ImportIdMapsGuard {
public:
    ImportIdMapsGuard()
        : m_records(gImportRecIdMap)
        , m_folders(gExchangeState.importFolderIdMap)
    {
    }
    ~ImportIdMapsGuard()
    {
        if (m_kept)
            return;
        gImportRecIdMap = std::move(m_records);
        gExchangeState.importFolderIdMap = std::move(m_folders);
    }
    ImportIdMapsGuard(const ImportIdMapsGuard&) = delete;
    ImportIdMapsGuard& operator=(const ImportIdMapsGuard&) = delete;

    // The step was committed: the maps keep what it entered.
    void keep() { m_kept = true; }

private:
    IntMap m_records;
    IntMap m_folders;
    bool m_kept = false;
};

} // namespace korva
