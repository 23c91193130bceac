#include "exchange/ImportStep.h"

#include "base/ProgramGlobals.h"
#include "exchange/SourceDatabase.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/HeadLists.h"
#include "store/HeadStream.h"
#include "store/OpenScripts.h"

namespace korva {

namespace {

// The model as the file holds it: head, forms, variables and the shown folder read again, every
// cache dropped (a later save of the shown folder must not bring back what was undone).
void reloadModel()
{
    neClearCaches();
    // A damaged head or forms element is reported, and what memory holds of it stays.
    (void)neLoadHead(gDbHead);
    (void)neLoadAllFR(true, false);
    neLoadGlobalVars();
    neLoadStaticVars();
    if (gDatabase.curFolder.Id > 0)
        neLoadRoot(gDatabase.curFolder.Id, gDatabase.curFolder, true);
}

} // namespace

ImportStep::ImportStep()
{
    ieSourceDbClose();
    if (gDbClosed != 0 || !frCheckDiskSpace() || !neSaveAll())
        return;
    m_batch = std::make_unique<engine::Batch>();
}

ImportStep::~ImportStep() { rollback(); }

bool ImportStep::commit()
{
    if (!m_batch)
        return false;
    ieSourceDbClose();
    if (neSaveHead(gDbHead) && neSaveAllFR() && m_batch->commit()) {
        m_batch.reset();
        return true;
    }
    rollback();
    return false;
}

void ImportStep::rollback()
{
    if (!m_batch)
        return;
    ieSourceDbClose();
    m_batch->rollback();
    m_batch.reset();
    reloadModel();
}

} // namespace korva
