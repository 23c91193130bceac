/*
 * Decides whether the current user may read a record by finding its folder and asking for the
 * access to it. Answers are remembered in gDatabase.recVisibleMap, which is neither read nor
 * filled while an import source is open.
 */
#include "store/RecordLookup.h"

#include "base/ProgramGlobals.h"
#include "common/IntMap.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/IdMaps.h"
#include "store/ImportSource.h"
#include "store/RecordReadPlan.h"
#include "store/UserLookup.h"

namespace korva {

bool neRecordVisible(int32_t recordId)
{
    if (gDbClosed != 0 || recordId < 1)
        return false;
    if (!gImportSourceOpen) {
        const int32_t known = txIntMapGet(gDatabase.recVisibleMap, recordId, false);
        if (known != intMapAbsent)
            return known == 1;
    }
    int32_t groupId = 0;
    int32_t userId = 0;
    engineIdentity(groupId, userId);
    int32_t folderId = 0;
    if (!gImportSourceOpen)
        prepareRecordRead(recordId);
    engine::ffProGetRecInfo(recordId, groupId, userId, folderId);
    // A folder id of 0 or less is itself kept as the answer, so only a remembered 1 means visible.
    const int32_t answer = folderId > 0 ? (qeFolderAccess(folderId, -1, 0) >= accessRead ? 1 : 0) : folderId;
    if (!gImportSourceOpen)
        txIntMapSet(gDatabase.recVisibleMap, recordId, answer);
    return answer > 0;
}

} // namespace korva
