#include "ModelReset.h"

#include "store/Timers.h"
#include "store/NetMode.h"
#include "store/RuleSets.h"
#include "store/ReportModel.h"
#include "base/CurrentUser.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/UsersGroups.h"
#include "store/ViewSwitches.h"

namespace korva::testing {

void resetModel()
{
    gDbHead = DbHead{};
    gHeadVersion = 0;
    gLastElementTag = 0;
    for (FormDef& f : gForms)
        f = FormDef{};
    gGroups.clear();
    gGroupCount = 0;
    gUsers.clear();
    gUserCount = 0;
    gRuleSets.clear();
    gRuleSetCount = 0;
    gNextRuleSetId = 1;
    gReportAreas.clear();
    gReportAreaCount = 0;
    gNextReportAreaId = 1;
    gReportStyles.clear();
    gReportStyleCount = 0;
    gNextReportStyleId = 1;
    gAreaLegacyWidths.clear();
    gTimers.clear();
    gTimerCount = 0;
    gNextTimerId = 1;
    gUserFuncs.clear();
    gUserFuncCount = 0;
    gNextUserFuncId = 1;
    gShowFolderList = gShowRecordList = gShowResultPane = gShowToolbar = true;
    gFormAreaWidth = 2500;
    gNetMode = 0;
    gFormsReservedFlag = 0;
    gFormsReservedWord1 = gFormsReservedWord2 = 0;
}

} // namespace korva::testing
