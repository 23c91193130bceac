/*
 * Assigns program-start values to the global model: a fresh head, empty lists, zero counts, id
 * counters back at 1 and the view switches on. It works directly on gDbHead, gDatabase,
 * gStoreState and gNetMode, so a test that calls it must fetch again any reference it held into
 * the lists.
 */
#include "ModelReset.h"

#include "base/CurrentUser.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NetMode.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/StoreState.h"
#include "store/Timers.h"
#include "store/UsersGroups.h"

namespace korva::testing {

void resetModel()
{
    gDbHead = DbHead{};
    gDatabase.headVersion = 0;
    gDatabase.lastElementTag = 0;
    // The form slots stay in place and only their contents are replaced, so code that indexes
    // forms still finds a slot.
    for (FormDef& f : gDatabase.forms)
        f = FormDef{};
    gDatabase.groups.clear();
    // The count is stored beside the list and has to be cleared with it, or loops over the count
    // would run past the end.
    gDatabase.groupCount = 0;
    gDatabase.users.clear();
    gUserCount = 0;
    gDatabase.ruleSets.clear();
    gDatabase.ruleSetCount = 0;
    gDatabase.nextRuleSetId = 1;
    gDatabase.reportAreas.clear();
    gDatabase.reportAreaCount = 0;
    gDatabase.nextReportAreaId = 1;
    gDatabase.reportStyles.clear();
    gDatabase.reportStyleCount = 0;
    gDatabase.nextReportStyleId = 1;
    gDatabase.areaLegacyWidths.clear();
    gDatabase.timers.clear();
    gDatabase.timerCount = 0;
    gDatabase.nextTimerId = 1;
    gDatabase.userFuncs.clear();
    gDatabase.userFuncCount = 0;
    gDatabase.nextUserFuncId = 1;
    gStoreState.showFolderList = gStoreState.showRecordList = gStoreState.showResultPane
        = gStoreState.showToolbar = true;
    gStoreState.formAreaWidth = 2500;
    gNetMode = 0;
    gDatabase.formsReservedFlag = 0;
    gDatabase.formsReservedWord1 = gDatabase.formsReservedWord2 = 0;
}

} // namespace korva::testing
