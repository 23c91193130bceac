/*
 * Ends a batch of element writes so that file and memory agree: either everything is committed, or
 * the rollback is followed by dropping the cached copies and reloading the shown folder.
 * PooledCopies covers the open-record pool, which undoStoreBatch leaves alone; its owner calls
 * restore.
 */
#include "store/BatchCommit.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/IdMaps.h"
#include "store/OpenRecordPool.h"

#include <algorithm>

namespace korva {

bool finishStoreBatch(engine::Batch& batch, bool written, const std::vector<int32_t>& elementIds, ElementIdRun run)
{
    if (written && batch.commit())
        return true;
    // Read before the undo, whose own engine calls could replace the error text.
    const QString error = engine::lastError();
    undoStoreBatch(batch, elementIds, run);
    suMsgBox(glFillPlaceholder(txGetText(2903, 3), error), MsgBoxExclamation);
    return false;
}

void undoStoreBatch(engine::Batch& batch, const std::vector<int32_t>& elementIds, ElementIdRun run)
{
    batch.rollback();
    for (const int32_t id : elementIds)
        gDatabase.cacheSlotMap.forget(id);
    // The 64-bit counter can step past a last id of INT32_MAX and end the loop.
    for (int64_t id = run.first; id <= run.last; ++id)
        gDatabase.cacheSlotMap.forget(int32_t(id));
    const int32_t shown = gDatabase.curFolder.Id;
    if (run.holds(shown) || std::find(elementIds.begin(), elementIds.end(), shown) != elementIds.end())
        neLoadRoot(shown, gDatabase.curFolder, true);
}

// Must be built before the records are changed, as it copies their present state.
PooledCopies::PooledCopies(const std::vector<int32_t>& ids)
{
    for (const int32_t id : ids)
        if (const int32_t slot = findOpenRecordSlot(id); slot >= 0)
            m_slots.emplace_back(slot, gDatabase.openRecs[size_t(slot)].Record);
}

void PooledCopies::restore() const
{
    for (const auto& [slot, record] : m_slots) {
        OpenRecSlot& entry = gDatabase.openRecs[size_t(slot)];
        // The slot may have been given to another record since.
        if (entry.InUse && entry.Record.Id == record.Id)
            entry.Record = record;
    }
}

} // namespace korva
