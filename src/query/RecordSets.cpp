/*
 * Turns a record-set text into record ids or loaded records, switching on the number read from its
 * first two characters and picking further parts out by marker. pvResolveRecSet is the centre: it
 * gathers candidate ids for the kind, then drops those the user may not read. pvRecSetToHeadersEx
 * loads the ids it gives through pvAppendRecHeader, and pvRecInRecSet falls back on it for kinds
 * without a direct test. Results are a vector plus a count, and entries from count on carry no
 * meaning. Resolving also sets gQueryState.recSetQueryIndex, which stays -1 unless the text names
 * an existing saved query.
 */
#include "query/RecordSets.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "formula/FormulaHostLink.h"
#include "query/CurrentFormWindow.h"
#include "query/QueryState.h"
#include "query/RuleTest.h"
#include "query/SavedQueryRecords.h"
#include "query/SelectionLink.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/IdList.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordLookup.h"
#include "store/RecordReadPlan.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/RuleSets.h"
#include "store/ValueType.h"
#include "store/VarStore.h"

#include <cmath>
#include <numeric>

namespace korva {

namespace {

const QString noManualValue = QStringLiteral("#751manual_enter#");

// lround takes halves away from zero, so a value of 2.5 gives 3.
int32_t wholeNumber(const QString& text) { return int32_t(std::lround(mathSafeVal(text, false))); }

// Keeps the ids the current user may read, in order; a blank id of a list (0) keeps its place.
void keepReadable(std::vector<int32_t>& ids, int32_t& count)
{
    count = std::clamp<int32_t>(count, 0, int32_t(ids.size()));
    // The plan receives all candidate ids before the first access check and lives until the loop
    // has ended.
    const RecordReadPlan plan({ids.begin(), ids.begin() + count});
    // Compacts in place: kept never runs ahead of i, so no unread id is overwritten. From 5, 7, 9
    // with 7 unreadable come 5, 9 and count 2, while the vector keeps its length and a stale third
    // entry.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (ids[size_t(i)] == 0 || (ids[size_t(i)] > 0 && qeRecordAccessById(ids[size_t(i)], false, -1) >= 1))
            ids[size_t(kept++)] = ids[size_t(i)];
    count = kept;
}

// n is taken by value because listedRows passes one variable both as n and as count.
void takeIds(const std::vector<int32_t>& from, int32_t n, std::vector<int32_t>& ids, int32_t& count)
{
    n = std::clamp<int32_t>(n, 0, int32_t(from.size()));
    ids.assign(from.begin(), from.begin() + n);
    count = n;
}

// The records a result list shows that the user may read, in its order.
void listedRows(ResultListPlace place, std::vector<int32_t>& ids, int32_t& count)
{
    std::vector<int32_t> listed;
    if (selectionLink().resultListIds(place, listed, count))
        takeIds(listed, count, ids, count);
}

// Grows a record list by the rule its callers share: in steps of 100, ahead by at least 50.
void makeRoom(std::vector<RecordData>& records, int32_t count)
{
    if (records.empty())
        records.resize(11);
    // Keeps records[count] writable for the caller. With 11 entries and count 0, 10 < 50 holds and
    // the list grows to 101; the next growth comes at count 51, to 152.
    if (int32_t(records.size()) - 1 < count + 50)
        records.resize(size_t(count) + 101);
}

// A negative result has already been logged; callers must test for it before using it as an index.
int32_t savedQueryIndex(const QString& recSet)
{
    const int32_t index = qeFindSavedQuery(wholeNumber(recordSetPart(recSet, QStringLiteral(" Q "), true)));
    if (index < 0)
        txLogEvent(QStringLiteral("Record set \"%1\": the saved query does not exist.").arg(recSet), QStringLiteral("warning"), true);
    return index;
}

} // namespace

QString recordSetPart(const QString& recSet, const QString& marker, bool toEnd)
{
    const qsizetype at = recSet.indexOf(marker);
    if (at < 0)
        return QString();
    const qsizetype from = at + marker.size();
    if (toEnd)
        return recSet.mid(from);
    // In "8 REL_FORM12 REL_FIELD3 REL_RECSsel" the marker REL_FORM gives "12". REL_RECS has no
    // blank behind its value, so it must stand last and be read with toEnd.
    const qsizetype blank = recSet.indexOf(u' ', from);
    return blank < 0 ? QString() : recSet.mid(from, blank - from);
}

// Two characters are needed to tell 10 from 1, so a one-digit kind must not have another digit
// right behind it.
int32_t recordSetTextKind(const QString& recSet) { return wholeNumber(recSet.left(2)); }

void pvResolveRecSet(const QString& recSet, const RecordData& context, const VarStore& vars, std::vector<int32_t>& ids,
    int32_t& count)
{
    // Reset first, so that an index from an earlier text cannot outlive this call; only kind 10
    // sets it again.
    gQueryState.recSetQueryIndex = -1;
    count = 0;
    ids.assign(2, 0);
    switch (recordSetTextKind(recSet)) {
    // A text whose kind is unreadable also arrives here as 0 and so means the selected records.
    case 0:
    case 3: recordViewLink().selectedRecordIds(ids, count, false); break;
    case 1:
        if (context.Id != -1) {
            ids[0] = context.Id;
            count = 1;
        }
        break;
    case 2:
        takeIds(gDatabase.curFolderRecs, gCurFolderRecCount, ids, count);
        break;
    case 4:
        listedRows(ResultListLatest, ids, count);
        break;
    case 6:
        listedRows(ResultListPane, ids, count);
        break;
    case 7:
        listedRows(ResultListArea, ids, count);
        break;
    case 5:
        // The variable's name starts at the fifth character of the text; its value is split at
        // blanks.
        pvParseIdList(formulaHostLink().variableValue(vars, recSet.mid(4).trimmed(), false, false), ids,
            count, QStringLiteral(" "));
        break;
    case 8: {
        if (!recSet.contains(QLatin1String("REL_FIELD")))
            break;
        const int32_t formId = wholeNumber(recordSetPart(recSet, QStringLiteral("REL_FORM"), false));
        const int32_t fieldId = wholeNumber(recordSetPart(recSet, QStringLiteral("REL_FIELD"), false));
        // The relation is followed only when the context record is of the named form and that form
        // has the element; otherwise the set stays empty.
        if (context.FormId != formId || !neFormHasElement(formId, fieldId))
            break;
        std::vector<int32_t> related, order;
        int32_t n = 0;
        pvRelatedRecIDs(context, gCurFormWindow, formId, fieldId,
            recordSetPart(recSet, QStringLiteral("REL_RECS"), true), n, related, order);
        // At least one entry is kept even for no links. The loop then applies the sort: ids 40,
        // 50, 60 with order 2, 0, 1 become 60, 40, 50.
        ids.resize(size_t(std::max(n, 1)));
        for (int32_t i = 0; i < n; ++i)
            ids[size_t(i)] = related[size_t(order[size_t(i)])];
        count = n;
        break;
    }
    case 9: {
        const int32_t folderId = wholeNumber(recordSetPart(recSet, QStringLiteral(" F "), true));
        if (neIsFolder(folderId))
            (void)folderRecordIds(folderId, ids, count); // neIsFolder checked it just before
        break;
    }
    case 10: {
        const int32_t index = savedQueryIndex(recSet);
        if (index < 0)
            break;
        gQueryState.recSetQueryIndex = index;
        QueryRecords found;
        qeSavedQueryRecords(index, found, vars, context, noManualValue, noManualValue);
        ids.clear();
        // order maps a rank to a position in found.ids, so the ids come out in the query's sort
        // order.
        for (int32_t rank = 0; rank < found.count; ++rank)
            ids.push_back(found.ids[size_t(found.order[size_t(rank)])]);
        count = found.count;
        break;
    }
    default: break;
    }
    // Index 0 exists after every call, even when count is 0.
    if (ids.empty())
        ids.resize(1);
    keepReadable(ids, count);
}

void pvRecSetToHeadersEx(const QString& recSet, std::vector<RecordData>& records, int32_t& count, const VarStore& vars,
    const RecordData& context)
{
    std::vector<int32_t> ids;
    int32_t n = 0;
    pvResolveRecSet(recSet, context, vars, ids, n);
    count = 0;
    records.assign(11, RecordData{});
    // Cuts off the entries behind the count, so that the read plan covers just the ids loaded
    // below.
    ids.resize(size_t(std::clamp<int32_t>(n, 0, int32_t(ids.size()))));
    n = int32_t(ids.size());
    const RecordReadPlan plan(ids);
    for (int32_t i = 0; i < n; ++i) {
        // For 2,000 ids the display is set at i = 1, 101, 201 and so on; i = 101 shows 5.05
        // percent.
        if (n > 1000 && i % 100 == 1)
            suShowProgress(double(i) * 100.0 / double(n), QString());
        pvAppendRecHeader(ids[size_t(i)], records, count);
    }
    // The display stays: the caller, which goes on with the records, ends it.
}

void pvRecSetToHeaders(const QString& recSet, std::vector<RecordData>& records, int32_t& count)
{
    VarStore none;
    pvRecSetToHeadersEx(recSet, records, count, none, gDatabase.curRecord);
}

// count is also the index of the next free slot. A refused or failed record leaves it unchanged,
// so the next append reuses that slot, and count can end lower than the number of ids tried.
void pvAppendRecHeader(int32_t recordId, std::vector<RecordData>& records, int32_t& count)
{
    makeRoom(records, count);
    if (qeRecordAccessById(recordId, false, -1) < 1)
        return;
    if (neLoadQeRec(recordId, records[size_t(count)], false, false))
        ++count;
}

void pvFilterHeadersByForm(int32_t formId, const std::vector<RecordData>& records, int32_t count,
    std::vector<RecordData>& out, int32_t& outCount)
{
    // out is cleared before records is read, so the two must be different vectors.
    out.assign(11, RecordData{});
    outCount = 0;
    count = std::clamp<int32_t>(count, 0, int32_t(records.size()));
    for (int32_t i = 0; i < count; ++i) {
        if (records[size_t(i)].FormId != formId)
            continue;
        makeRoom(out, outCount);
        out[size_t(outCount++)] = records[size_t(i)];
    }
}

// Kinds 1, 9 and 10 are decided from the record itself, without building the id list and without
// an access check here. The others resolve the whole set, which costs more per call and resets
// gQueryState.recSetQueryIndex.
bool pvRecInRecSet(const QString& recSet, const RecordData& context, const VarStore& vars, const RecordData& record)
{
    switch (const int32_t kind = recordSetTextKind(recSet)) {
    case 1: return record.Id == context.Id && context.Id != -1;
    case 9: return record.FolderId == wholeNumber(recordSetPart(recSet, QStringLiteral(" F "), true));
    case 10: {
        const int32_t index = savedQueryIndex(recSet);
        if (index < 0)
            return false;
        const int32_t setIndex = frFindRuleSet(gDatabase.head.SavedQueries[size_t(index)].RuleSetId);
        if (setIndex < 0) {
            txLogEvent(QStringLiteral("Record set \"%1\": the saved query has no rule set.").arg(recSet),
                QStringLiteral("warning"), true);
            return false;
        }
        // The rule set is compiled anew on each call and run on this one record; after a compile
        // error the test is not run and the answer is false.
        CompiledRuleSet compiled
            = qeCompileRuleSet(gDatabase.ruleSets[size_t(setIndex)], context, {}, false, vars, false);
        return !compiled.ErrorFlag && qeTestRecord(record, compiled, vars);
    }
    default: {
        if (kind < 0 || kind > 8)
            return false;
        std::vector<int32_t> ids;
        int32_t count = 0;
        pvResolveRecSet(recSet, context, vars, ids, count);
        return std::find(ids.begin(), ids.begin() + count, record.Id) != ids.begin() + count;
    }
    }
}

void pvRelatedRecIDs(const RecordData& context, QWidget* holder, int32_t formId, int32_t fieldId, const QString& choice,
    int32_t& count, std::vector<int32_t>& ids, std::vector<int32_t>& order)
{
    // ids and order each hold one entry from here on, so an early return leaves an empty but
    // indexable result.
    count = 0;
    ids.assign(1, 0);
    order.assign(1, 0);
    const int16_t formIndex = frFormIndex(formId);
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    const int16_t elementIndex = frElementIndex(fieldId, form);
    if (elementIndex < 0)
        return;
    const ElementDef& element = form.Elements[size_t(elementIndex)];
    if (element.Kind == ElRelationGrid) {
        if (choice == QLatin1String("sel")) {
            if (!selectionLink().relationGridSelection(holder, formIndex, elementIndex, ids, count))
                count = 0;
            ids.resize(size_t(std::max(count, 1)));
            order.resize(size_t(std::max(count, 1)));
            // Selected rows are taken in the order delivered, so order is simply 0, 1, 2 up to
            // count - 1.
            std::iota(order.begin(), order.begin() + count, 0);
            return;
        }
        // An empty choice means all links; an unknown one gives none.
        if (!choice.isEmpty() && choice != QLatin1String("all"))
            return;
        // The grid's own sort gives the order.
        neGetSortedRelLinks(context, ParGetNum(element.Params, QStringLiteral("rel_rectype")), count, ids,
            ParGet(element.Params, QStringLiteral("ts_sort")), order, ParGetNum(element.Params, QStringLiteral("link_id")));
        ids.resize(size_t(std::max(count, 1)));
        order.resize(size_t(std::max(count, 1)));
    } else if (element.Kind == ElValueButton) {
        // choice plays no part here. The id is stored even when the record is not visible, so only
        // count tells whether it may be used.
        const int32_t id = qeGetDataNum(context, fieldId);
        ids[0] = id;
        count = neRecordVisible(id) ? 1 : 0;
    }
}

int32_t pvFolderIDFromPar(const QString& value, const VarStore& vars, int32_t& required)
{
    const QString text = value.startsWith(QLatin1String("vari"))
        ? formulaHostLink().variableValue(vars, value.mid(4), false, false)
        : value;
    const int32_t id = wholeNumber(text);
    // With other values of required the number is returned unchecked, even when it names no
    // folder. The fallback gives -1 when there is no current folder either.
    if (required == -1 && !neIsFolder(id))
        return gDatabase.curFolder.Id > 0 ? gDatabase.curFolder.Id : -1;
    return id;
}

} // namespace korva
