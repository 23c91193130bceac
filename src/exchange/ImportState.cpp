/*
 * Resets what an import session gathers, so that no id or folder path from an earlier source is
 * applied to this one, and notes how long the lists in memory are before anything is imported.
 */
#include "exchange/ImportState.h"

#include "exchange/ExchangeState.h"
#include "exchange/IdFixing.h"
#include "exchange/ImportIdMaps.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/Parsers.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/Timers.h"

namespace korva {


void ieImportSessionBegin()
{
    gExchangeState.importHereFolderIds.clear();
    gExchangeState.importSourceFolderPaths.clear();
    txIntMapClear(gImportRecIdMap);
    txIntMapClear(gExchangeState.importFolderIdMap);
    txIntMapClear(gImportFormIdMap);
    ieFormulaBufferClear();
    // Each mark is the index of the first entry the import will append: with 12 queries here it is
    // 12, and entries 0 to 11 were there before.
    gExchangeState.importFirstQuery = gDatabase.head.SavedQueryCount;
    gExchangeState.importFirstReportArea = gDatabase.reportAreaCount;
    gExchangeState.importFirstForm = gDatabase.head.FormCount;
    gExchangeState.importFirstParser = gDatabase.head.ParserCount;
    gExchangeState.importFirstTimer = gDatabase.timerCount;
    gExchangeState.importFirstUserFunc = gDatabase.userFuncCount;
    gExchangeState.importFirstRuleSet = gDatabase.ruleSetCount;
    gExchangeState.importFirstPreset = gDbHead.ImExPresetCount;
    gExchangeState.importToolbarDone = false;
}

} // namespace korva
