#include "exchange/ImportIdMaps.h"

#include "common/ParamString.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportState.h"

namespace korva {

IntMap gImportFormIdMap;
IntMap gImportRecIdMap;

int32_t ieMapImportedId(int32_t folderId)
{
    const int32_t mapped = txIntMapGet(gExchangeState.importFolderIdMap, folderId, false);
    if (mapped != intMapAbsent)
        return mapped;
    // The path comes before the id itself: the ids of two databases overlap, so a folder here
    // with the source folder's id is as often another folder, while the same path is the same
    // place.
    const QString sourcePath = ParGet(gExchangeState.importSourceFolderPaths, QString::number(folderId));
    if (!sourcePath.isEmpty()) {
        const int32_t here = ParGetNum(gExchangeState.importHereFolderIds, sourcePath);
        if (here != 0)
            return here;
    }
    return folderId;
}

} // namespace korva
