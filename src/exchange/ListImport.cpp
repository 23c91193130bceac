/*
 * Replaces whole lists of the open database with those of a source database. Each importer hands
 * ieReplaceWholeList two steps that share a local copy: the first fills it while the source is in
 * memory, the second moves it into the open database after the switch back. Form ids are
 * translated in the second step, through the form map of the import session. Where the session
 * keeps a mark for the list, it goes to 0, because no entry from before is left.
 */
#include "exchange/ListImport.h"

#include "base/MsgBox.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportCourse.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "exchange/LibraryCopyQueues.h"
#include "exchange/RelationRestore.h"
#include "exchange/WholesaleImport.h"
#include "folderview/SavedQueryMenu.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormLookups.h"
#include "store/OpenScripts.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/Timers.h"

#include <algorithm>
#include <vector>

namespace korva {

namespace {

constexpr int32_t replaceQuestion = MsgBoxYesNo | MsgBoxQuestion;

// The form here that a source form became or matched; ids the import did not map stay.
int32_t formHereOrSame(int32_t sourceFormId)
{
    // Zero and negative ids are passed through without a lookup, so a missing form stays missing.
    return sourceFormId > 0 ? txIntMapGet(gImportFormIdMap, sourceFormId, true) : sourceFormId;
}

// Holds the report areas and styles across the switch, since gDatabase then holds another
// database. The next-id counters travel with the lists: the source's ids are kept, and an older,
// lower counter could hand one of them out again.
struct ReportModelCopy {
    std::vector<ReportArea> areas;
    int32_t areaCount = 0;
    int32_t nextAreaId = 0;
    std::vector<ReportStyle> styles;
    int32_t styleCount = 0;
    int32_t nextStyleId = 0;
};

// The areas and their elements name the forms here that the source's forms became.
void mapAreaForms()
{
    for (int32_t i = 0; i < gDatabase.reportAreaCount; ++i) {
        ReportArea& area = gDatabase.reportAreas[size_t(i)];
        area.FormId = formHereOrSame(area.FormId);
        for (int32_t e = 0; e < repElementsInUse(area); ++e)
            ieMapFormParam(area.Elements[size_t(e)].Props, QStringLiteral("ts_form_id"));
    }
}

// Each style is bound to the form here that its source form became, or keeps its form id when
// the import mapped none (a form here with that id then shows its records); a style whose form
// is not here goes with its six areas, from the last style to the first.
void bindStylesToFormsHere()
{
    // Going down keeps the indexes still to be visited valid when a style is deleted. With styles
    // 0 to 4 and style 2 dropped, only places from 2 upwards are affected, and 1 and 0 come next.
    for (int32_t i = gDatabase.reportStyleCount - 1; i >= 0; --i) {
        QString& options = gDatabase.reportStyles[size_t(i)].Options;
        const int32_t sourceForm = int32_t(mathSafeVal(ParGet(options, QStringLiteral("formid")), false));
        const int32_t formHere = formHereOrSame(sourceForm);
        // The test is on the mapped id and runs after the switch back, so it asks for a form of
        // the open database, not of the source.
        if (!neFormExists(formHere))
            repDeleteReportStyle(i);
        else
            ParSet(options, QStringLiteral("formid"), QString::number(formHere));
    }
}

struct QueriesCopy {
    std::vector<SavedQuery> queries;
    int32_t nextQueryId = 0;
    std::vector<RuleSet> ruleSets;
    int16_t ruleSetCount = 0;
    int32_t nextRuleSetId = 0;
};

struct UserFunctionsCopy {
    std::vector<UserFunction> functions;
    int16_t count = 0;
    int32_t nextId = 0;
};

} // namespace

void ieImportAllPrinting(const QString& sourcePath, bool& silent)
{
    ReportModelCopy copy;
    ieReplaceWholeList(
        sourcePath, silent, { 338, 0, replaceQuestion, QStringLiteral("Importing All Printing") },
        [&copy] {
            copy = { gDatabase.reportAreas, gDatabase.reportAreaCount, gDatabase.nextReportAreaId,
                gDatabase.reportStyles, gDatabase.reportStyleCount, gDatabase.nextReportStyleId };
            // The pictures must be queued here, while the source's library can still be read;
            // ieAddQueuedPictures in the second step takes them from the temporary files.
            for (int32_t i = 0;
                 i < std::min<int32_t>(gDatabase.reportAreaCount, int32_t(gDatabase.reportAreas.size())); ++i)
                ieQueueAreaPictures(gDatabase.reportAreas[size_t(i)]);
        },
        [&copy] {
            gDatabase.reportAreas = std::move(copy.areas);
            gDatabase.reportAreaCount = copy.areaCount;
            gDatabase.nextReportAreaId = copy.nextAreaId;
            gDatabase.reportStyles = std::move(copy.styles);
            gDatabase.reportStyleCount = copy.styleCount;
            gDatabase.nextReportStyleId = copy.nextStyleId;
            // Both passes work on gDatabase, so they must follow the moves above; run earlier they
            // would translate the old list's form ids and leave the source's ids in the new one.
            mapAreaForms();
            bindStylesToFormsHere();
            // Every area now came from the source: the relation restore visits them all.
            gExchangeState.importFirstReportArea = 0;
            ieAddQueuedPictures();
        });
}

void ieImportAllQueries(const QString& sourcePath, bool& silent)
{
    QueriesCopy copy;
    ieReplaceWholeList(
        sourcePath, silent, { 338, 1, replaceQuestion, QStringLiteral("Importing All Queries") },
        [&copy] {
            // A stored count outside 0 to savedQuerySlots is brought into that range, so that the
            // end of the copied range stays inside the array.
            const int16_t count
                = std::clamp<int16_t>(gDatabase.head.SavedQueryCount, 0, int16_t(savedQuerySlots));
            copy.queries.assign(
                gDatabase.head.SavedQueries.begin(), gDatabase.head.SavedQueries.begin() + count);
            copy.nextQueryId = gDbHead.NextSavedQueryId;
            copy.ruleSets = gDatabase.ruleSets;
            copy.ruleSetCount = gDatabase.ruleSetCount;
            copy.nextRuleSetId = gDatabase.nextRuleSetId;
        },
        [&copy] {
            // Only the first places are overwritten. With 3 source queries and 5 here, places 3
            // and 4 keep their old content, and the count of 3 set next takes them out of use.
            std::copy(copy.queries.begin(), copy.queries.end(), gDatabase.head.SavedQueries.begin());
            gDatabase.head.SavedQueryCount = int16_t(copy.queries.size());
            gDbHead.NextSavedQueryId = copy.nextQueryId;
            // The rule sets are replaced together with the queries and keep their ids, so each
            // query's RuleSetId needs no translation, unlike its form id.
            gDatabase.ruleSets = std::move(copy.ruleSets);
            gDatabase.ruleSetCount = copy.ruleSetCount;
            gDatabase.nextRuleSetId = copy.nextRuleSetId;
            for (int16_t i = 0; i < gDatabase.head.SavedQueryCount; ++i) {
                SavedQuery& query = gDatabase.head.SavedQueries[size_t(i)];
                // A query names its form twice, in FormId and in its parameters; both have to
                // follow the form map or they would disagree.
                query.FormId = formHereOrSame(query.FormId);
                ieMapFormParam(query.Params, QStringLiteral("ts_form_id"));
            }
            // Every query and rule set now came from the source: the relation restore visits them all.
            gExchangeState.importFirstQuery = 0;
            gExchangeState.importFirstRuleSet = 0;
            frFillSavedQueryMenu();
        });
}

void ieImportAllUserFunctions(const QString& sourcePath, bool& silent)
{
    UserFunctionsCopy copy;
    ieReplaceWholeList(sourcePath, silent, { 1827, 3, replaceQuestion, QString() },
        [&copy] { copy = { gDatabase.userFuncs, gDatabase.userFuncCount, gDatabase.nextUserFuncId }; },
        [&copy] {
            // The functions are taken as they are, ids included, with the counter that belongs to
            // them.
            gDatabase.userFuncs = std::move(copy.functions);
            gDatabase.userFuncCount = copy.count;
            gDatabase.nextUserFuncId = copy.nextId;
            gExchangeState.importFirstUserFunc = 0;
        });
}

void ieImportStaticVars(const QString& sourcePath, bool& silent)
{
    QString names;
    ieReplaceWholeList(sourcePath, silent, { 1827, 2, replaceQuestion, QString() },
        [&names] { names = gDatabase.head.GlobalVarNames; },
        [&names] {
            // The names go into the head first, so that the reload sets up the variables of the
            // new list and not of the old one.
            gDatabase.head.GlobalVarNames = names;
            neLoadGlobalVars();
        });
}

} // namespace korva
