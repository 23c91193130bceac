#include "exchange/ImportState.h"

#include "store/Timers.h"
#include "exchange/IdFixing.h"
#include "exchange/ImportIdMaps.h"
#include "store/RuleSets.h"
#include "store/ReportModel.h"
#include "store/Parsers.h"
#include "store/DbHead.h"

namespace korva {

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
    gImportFirstQuery = gSavedQueryCount;
    gImportFirstReportArea = gReportAreaCount;
    gImportFirstForm = gFormCount;
    gImportFirstParser = gParserCount;
    gImportFirstTimer = gTimerCount;
    gImportFirstUserFunc = gUserFuncCount;
    gImportFirstRuleSet = gRuleSetCount;
    gImportFirstPreset = gDbHead.ImExPresetCount;
    gImportToolbarDone = false;
}

} // namespace korva
