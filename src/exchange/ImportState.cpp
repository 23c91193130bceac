#include "exchange/ImportState.h"

#include "actions/Timers.h"
#include "exchange/IdFixing.h"
#include "exchange/ImportIdMaps.h"
#include "parser/Parsers.h"
#include "query/RuleSets.h"
#include "report/ReportModel.h"
#include "store/Database.h"
#include "store/DbHead.h"

namespace korva {

bool gImportSourceOpen = false;
bool gImportHadDb = false;
QString gImportSourceFolderPaths;
QString gImportHereFolderIds;
int32_t gImportFirstQuery = 0;
int32_t gImportFirstReportArea = 0;
int32_t gImportFirstForm = 0;
int32_t gImportFirstParser = 0;
int32_t gImportFirstTimer = 0;
int32_t gImportFirstUserFunc = 0;
int32_t gImportFirstRuleSet = 0;
int32_t gImportFirstPreset = 0;
bool gImportToolbarDone = false;

void ieImportSessionBegin()
{
    gImportHereFolderIds.clear();
    gImportSourceFolderPaths.clear();
    txIntMapClear(gImportRecIdMap);
    txIntMapClear(gImportFolderIdMap);
    txIntMapClear(gImportFormIdMap);
    ieFormulaBufferClear();
    gImportFirstQuery = gDatabase.head.SavedQueryCount;
    gImportFirstReportArea = gDatabase.reportAreaCount;
    gImportFirstForm = gDatabase.head.FormCount;
    gImportFirstParser = gDatabase.head.ParserCount;
    gImportFirstTimer = gDatabase.timerCount;
    gImportFirstUserFunc = gDatabase.userFuncCount;
    gImportFirstRuleSet = gDatabase.ruleSetCount;
    gImportFirstPreset = gDbHead.ImExPresetCount;
    gImportToolbarDone = false;
}

} // namespace korva
