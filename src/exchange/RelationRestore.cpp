#include "exchange/RelationRestore.h"

#include "base/Log.h"
#include "base/Progress.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "exchange/ExchangeState.h"
#include "exchange/IdFixing.h"
#include "exchange/ImportCourse.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "exchange/ImportStep.h"
#include "exchange/LibraryCopyQueues.h"
#include "exchange/ScriptWalk.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderAncestry.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordLocks.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/RecordWalk.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/StoreState.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"
#include "store/WriteFailure.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace korva {

namespace {

// Link lists are the fields linkListFieldId(link, form): links 0 to 9, form ids below 100,000.
constexpr int32_t linkListFirstField = -200000;
constexpr int32_t linkListSpan = 100000;
constexpr int32_t linkListCount = 10;
constexpr int32_t relationalDoing = 3; // "doing" of a value field that holds a related record's id

void debugLog(const QString& text)
{
    txLogEvent(text, QStringLiteral("debug"));
}

int32_t idOf(const QString& text)
{
    return repRoundToLong(mathSafeVal(text, false));
}

// Closes the progress display however the restore ends.
struct ProgressClose {
    ~ProgressClose() { suShowProgress(200); }
};

// A parameter holding a form id, mapped through the form map (an id without entry stays).
void mapFormParameter(QString& params, const QString& key)
{
    ParSet(params, key, QString::number(txIntMapGet(gImportFormIdMap, idOf(ParGet(params, key)), true)));
}

// A parameter holding a folder id, mapped when above 0.
void mapFolderParameter(QString& params, const QString& key)
{
    const int32_t folderId = ParGetNum(params, key);
    if (folderId > 0)
        ParSet(params, key, QString::number(ieMapImportedId(folderId)));
}

// A parameter holding a record-set specification, mapped when not "".
void mapRecordSetParameter(QString& params, const QString& key)
{
    const QString specification = ParGet(params, key);
    if (!specification.isEmpty())
        ParSet(params, key, ieFixRecSetFolder(specification));
}

// Folder path here -> folder id, for every folder below the main folder the user may see.
void mapHereFolderPaths()
{
    gExchangeState.importHereFolderIds.clear();
    for (glWalkNextFolder(mainFolderId);;) {
        glWalkNextFolder(0);
        if (gStoreState.walkFolder.Id == -1)
            break;
        ParSet(gExchangeState.importHereFolderIds, qeFolderPath(gStoreState.walkFolder.Id, true),
            QString::number(gStoreState.walkFolder.Id));
    }
}

void fixQueries()
{
    debugLog(QStringLiteral("Fixing IDs in queries"));
    for (int32_t q = std::max(gExchangeState.importFirstQuery, 0); q < gDatabase.head.SavedQueryCount; ++q) {
        QString& params = gDatabase.head.SavedQueries[size_t(q)].Params;
        mapFolderParameter(params, QStringLiteral("folder"));
        const QString sort = ParGet(params, QStringLiteral("sort"));
        const QString fixed = ieFixSortSpecForm(sort);
        if (fixed != sort)
            ParSet(params, QStringLiteral("sort"), fixed);
    }
}

void fixReportAreas()
{
    debugLog(QStringLiteral("Fixing IDs in reports"));
    for (int32_t a = std::max(gExchangeState.importFirstReportArea, 0); a < gDatabase.reportAreaCount; ++a) {
        ReportArea& area = gDatabase.reportAreas[size_t(a)];
        const int16_t formIndex = frFormIndex(area.FormId);
        for (int32_t e = 0; e < repElementsInUse(area); ++e) {
            QString& extra = area.Elements[size_t(e)].Extra;
            extra = korvaImportRestoreMath(extra, false, formIndex);
        }
    }
}

void fixFormFoldersAndDefaults()
{
    for (int32_t f = std::max(gExchangeState.importFirstForm, 0); f < gDatabase.head.FormCount; ++f) {
        FormDef& form = formAt(f);
        debugLog(QStringLiteral("Fixing IDs in Form. FormID=") + QString::number(form.Id));
        for (int16_t e = 0; e < form.ElementCount && size_t(e) < form.Elements.size(); ++e)
            mapFolderParameter(form.Elements[size_t(e)].Params, QStringLiteral("rel_root"));
        for (int16_t d = 0; d < form.DefaultCount && size_t(d) < form.DefaultTexts.size(); ++d)
            form.DefaultTexts[size_t(d)]
                = korvaImportRestoreMath(form.DefaultTexts[size_t(d)], false, int16_t(f));
        suShowProgress(5.0 + 15.0 * f / gDatabase.head.FormCount);
    }
}

void fixRuleSets()
{
    debugLog(QStringLiteral("Fixing IDs in qeRuleSetN"));
    for (int32_t s = std::max<int32_t>(gExchangeState.importFirstRuleSet, 0);
         s < gDatabase.ruleSetCount && size_t(s) < gDatabase.ruleSets.size(); ++s)
        korvaImportRestoreRuleset(gDatabase.ruleSets[size_t(s)], false);
}

// The record sets of the chart data sets and the calendar of every folder the import made.
bool fixFolders()
{
    for (const IntPairArray& bucket : gExchangeState.importFolderIdMap.Buckets) {
        for (const IntPair& pair : bucket) {
            if (pair.Value <= 0)
                continue;
            FolderInfo folder;
            neLoadRoot(pair.Value, folder, false);
            if (folder.Unreadable != folderReadable) {
                // Saving what could not be read would store an empty folder over it.
                txLogEvent(
                    QStringLiteral("Restoring relations: folder %1 could not be read and was left as it is")
                        .arg(pair.Value),
                    QStringLiteral("warning"));
                continue;
            }
            for (int n = 0; n <= 8; ++n)
                mapRecordSetParameter(folder.Params, QStringLiteral("cd_ds_src") + QString::number(n));
            mapRecordSetParameter(folder.Params, QStringLiteral("xcal_recs"));
            if (!neStoredOrTold(neSaveRoot(pair.Value, folder, false)))
                return false;
        }
    }
    return true;
}

// Whether a record element with the id exists here, readable by the user or not.
bool recordExists(int32_t recordId)
{
    if (recordId <= 0)
        return false;
    int32_t kind = 0;
    engine::ffProGetElType(recordId, kind);
    return kind == recordTag;
}

bool isLinkListField(int32_t fieldId)
{
    return fieldId <= linkListFirstField && fieldId > linkListFirstField - linkListCount * linkListSpan;
}

// The record's link lists, all read from the record as it was before any is rewritten (the
// source's ids and the ids here overlap, so a list rewritten in place could map an id twice):
// each linked record the import brought becomes its copy here, a link to a record that does not
// exist here is dropped, and every list moves to the form its linked records have here.
bool fixLinks(RecordData& record)
{
    std::vector<std::pair<int32_t, int32_t>> sourceLists; // (link, form of the linked records)
    for (int16_t i = 0; i < record.Count; ++i) {
        const int32_t field = record.FieldIds[size_t(i)];
        if (!isLinkListField(field))
            continue;
        const int32_t rest = linkListFirstField - field;
        sourceLists.emplace_back(rest / linkListSpan, rest % linkListSpan);
    }
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> fixed;
    for (const auto& [link, form] : sourceLists) {
        int32_t count = 0;
        std::vector<int32_t> ids;
        neReadLinkList(record, link, form, count, ids, RecordData {});
        std::vector<int32_t>& target = fixed[{ link, txIntMapGet(gImportFormIdMap, form, true) }];
        for (int32_t k = 0; k < count; ++k) {
            int32_t id = txIntMapGet(gImportRecIdMap, ids[size_t(k)], false);
            if (id == intMapAbsent) {
                id = ids[size_t(k)];
                if (!recordExists(id)) {
                    debugLog(QStringLiteral("Removed the link to the missing record ") + QString::number(id));
                    continue;
                }
            }
            if (std::find(target.begin(), target.end(), id) == target.end())
                target.push_back(id);
        }
    }
    for (const auto& [link, form] : sourceLists) {
        if (!fixed.count({ link, form }) && !neWriteLinkList(record, link, form, {}, 0))
            return false;
    }
    for (const auto& [key, ids] : fixed) {
        if (!neWriteLinkList(record, key.first, key.second, ids, int32_t(ids.size())))
            return false;
    }
    return true;
}

// The related record of every relational field of the record's form.
bool fixRelationalFields(RecordData& record)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return true;
    const FormDef& form = formAt(formIndex);
    for (int16_t e = 0; e < form.ElementCount && size_t(e) < form.Elements.size(); ++e) {
        const ElementDef& element = form.Elements[size_t(e)];
        if (element.Kind != ElValueButton
            || ParGetNum(element.Params, QStringLiteral("doing")) != relationalDoing)
            continue;
        const int32_t related = idOf(qeGetData(record, element.Id));
        const int32_t mapped = txIntMapGet(gImportRecIdMap, related, true);
        if (mapped != related && !qeSetData(record, element.Id, QString::number(mapped), true, QString()))
            return false;
    }
    return true;
}

bool fixRecordFormulas(RecordData& record)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    for (int16_t i = 0; i < record.Count; ++i) {
        const QString& value = record.Values[size_t(i)];
        if (!neIsFormulaValue(value))
            continue;
        const QString fixed = korvaImportRestoreMath(value, true, formIndex);
        if (fixed != value && !qeSetData(record, record.FieldIds[size_t(i)], fixed, true, QString()))
            return false;
    }
    return true;
}

bool fixRecord(int32_t recordId)
{
    debugLog(QStringLiteral("Checking Record with ID=") + QString::number(recordId));
    RecordData record;
    if (!neLoadQeRec(recordId, record, false, true)) {
        // A record the user may not read comes without its values: saving it would empty it.
        txLogEvent(QStringLiteral("Restoring relations: record %1 could not be read and was left as it is")
                       .arg(recordId),
            QStringLiteral("warning"));
        return true;
    }
    if (!fixLinks(record) || !fixRelationalFields(record) || !fixRecordFormulas(record))
        return false;
    // The changes began an edit of the record; committing it stores the record and ends the edit
    // (refused, it ends the edit too: the copy goes here).
    if (neRecBeingChanged(recordId))
        return neCommitOrDropRecord(record, true, true);
    return neSaveQeRec(record, -1);
}

bool fixRecords()
{
    suShowProgress(20, QStringLiteral("12Checking records..."));
    debugLog(QStringLiteral("Fixing IDs in records"));
    const auto& buckets = gImportRecIdMap.Buckets;
    const QString bucketCount = QString::number(buckets.size());
    for (size_t b = 0; b < buckets.size(); ++b) {
        const IntPairArray& bucket = buckets[b];
        const QString text = QStringLiteral("Tree ") + QString::number(b) + u'/' + bucketCount;
        for (size_t k = 0; k < bucket.size(); ++k) {
            suShowProgress(20.0 + 70.0 * double(k) / double(bucket.size()), text);
            if (bucket[k].Value > 0 && !fixRecord(bucket[k].Value))
                return false;
        }
    }
    return true;
}

// The related forms of the imported forms' relational fields and multi-relational grids.
void fixFormRelations()
{
    debugLog(QStringLiteral("Fixing IDs in forms"));
    for (int32_t f = std::max(gExchangeState.importFirstForm, 0); f < gDatabase.head.FormCount; ++f) {
        FormDef& form = formAt(f);
        for (int16_t e = 0; e < form.ElementCount && size_t(e) < form.Elements.size(); ++e) {
            ElementDef& element = form.Elements[size_t(e)];
            if (element.Kind == ElRelationGrid) {
                mapFormParameter(element.Params, QStringLiteral("rel_rectype"));
                mapFormParameter(element.Params, QStringLiteral("ts_form_id"));
            } else if (element.Kind == ElValueButton
                && ParGetNum(element.Params, QStringLiteral("doing")) == relationalDoing) {
                mapFormParameter(element.Params, QStringLiteral("rel_rectype"));
            }
        }
    }
    ieRebuildFieldCache();
}

// Every id of the imported objects rewritten; false when the file refused a folder or record.
bool restoreImported()
{
    if (!ieScriptWalk(QStringLiteral("restore_relations"), QString()))
        return false;
    fixQueries();
    fixReportAreas();
    fixFormFoldersAndDefaults();
    fixRuleSets();
    if (!fixFolders() || !fixRecords())
        return false;
    fixFormRelations();
    return true;
}

} // namespace

void korvaImportRestoreRelations()
{
    ImportStep step;
    if (!step.begun())
        return;
    const ProgressClose closeProgress;
    suShowProgress(1, QStringLiteral("12Restoring Relations..."), true);
    mapHereFolderPaths();
    debugLog(QStringLiteral("korvaImportRestoreRelations Begin"));
    if (!restoreImported()) {
        txLogEvent(
            QStringLiteral(
                "Restoring relations failed: a folder or record could not be stored. Nothing was changed."),
            QStringLiteral("error"));
        return;
    }
    debugLog(QStringLiteral("korvaImportRestoreRelations End"));
    if (!ieCommitImportStep(step))
        txLogEvent(QStringLiteral(
                       "Restoring relations failed: the database refused the changes. Nothing was changed."),
            QStringLiteral("error"));
}

void ieQueueAreaPictures(const ReportArea& area)
{
    for (int32_t e = 0; e < repElementsInUse(area); ++e) {
        const QString& props = area.Elements[size_t(e)].Props;
        ieQueueLibPicture(ParGet(props, QStringLiteral("pic")));
        ieQueueLibPicture(ParGet(props, QStringLiteral("static_image")));
    }
}

} // namespace korva
