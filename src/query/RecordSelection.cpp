#include "query/RecordSelection.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "query/QueryState.h"
#include "query/RuleTest.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/ManyFolderReads.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"
#include "store/UserLookup.h"
#include "store/UserRights.h"

#include <QLocale>

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace korva {

namespace {

// The folders a selection searches, in the order their records are taken, and their records in
// that order as gathering read them.
struct SearchedFolders {
    std::vector<int32_t> ids;
    std::vector<int32_t> records;
};

int32_t folderRecordCount(const FolderInfo& folder)
{
    return std::clamp<int32_t>(folder.RecordCount, 0, int32_t(folder.RecordIds.size()));
}

void addRecordsOf(const FolderInfo& folder, std::vector<int32_t>& records)
{
    records.insert(records.end(), folder.RecordIds.begin(), folder.RecordIds.begin() + folderRecordCount(folder));
}

// The folders a walk entered: a damaged tree may name a folder twice. Ids of a sound file are
// below the count of elements, kept as bits; a larger one (a damaged list) in a set.
class EnteredFolders {
public:
    // False when the folder was entered before.
    bool enter(int32_t id)
    {
        if (id < 0 || id >= maxBitId)
            return m_others.insert(id).second;
        const auto at = size_t(id);
        if (at >= m_bits.size())
            m_bits.resize(std::max(at + 1, m_bits.size() * 2), false);
        if (m_bits[at])
            return false;
        m_bits[at] = true;
        return true;
    }

private:
    static constexpr int32_t maxBitId = 1 << 24;
    std::vector<bool> m_bits;
    std::unordered_set<int32_t> m_others;
};

// Notes the sub-folders of the folder to be entered next, the first on top.
void pushSubFolders(const FolderInfo& folder, std::vector<int32_t>& pending)
{
    const auto first = folder.SubFolderIds.begin();
    const auto end = first + std::clamp(folder.SubFolderCount, 0, maxSubFolders);
    pending.insert(pending.end(), std::make_reverse_iterator(end), std::make_reverse_iterator(first));
}

// The start folder, then (withSubFolders) the folders below it depth first, each sub-folder
// list in its stored order, as glWalkNextFolder visits them: a folder is entered once, a hidden
// one gives no records but its sub-folders are searched, one the user may not read gives
// neither. Each folder is read once, and a cached one is taken where it is in the cache (copying
// thousands of folders cost more than reading them): the engine's candidates need no second
// load of every folder.
SearchedFolders gatherFolders(int32_t startFolder, bool withSubFolders)
{
    ManyFolderReads once;
    SearchedFolders folders;
    FolderInfo loaded; // the start folder, and one read without the cache
    neLoadRoot(startFolder, loaded, false);
    folders.ids.push_back(startFolder);
    loaded.RecordIds.resize(size_t(folderRecordCount(loaded)));
    folders.records = std::move(loaded.RecordIds);
    if (!withSubFolders)
        return folders;
    EnteredFolders entered;
    entered.enter(startFolder);
    std::vector<int32_t> pending;
    pushSubFolders(loaded, pending);
    while (!pending.empty()) {
        const int32_t id = pending.back();
        pending.pop_back();
        if (id <= mainFolderId || !entered.enter(id))
            continue;
        once.note(id);
        const FolderInfo* folder = neCachedRoot(id);
        int16_t access = 0;
        if (folder) {
            access = qeRootAccess(*folder, -1, 0);
        } else {
            neLoadRoot(id, loaded, false); // emptied when the user may not read it
            folder = &loaded;
            access = qeRootAccess(loaded, -1, 0);
        }
        if (access < accessRead)
            continue;
        pushSubFolders(*folder, pending);
        if (neRootVisible(*folder)) {
            folders.ids.push_back(id);
            addRecordsOf(*folder, folders.records);
        }
    }
    return folders;
}

// Collects kept ids up to one past the limit, so that a cut is only reported when records were
// really left out.
class KeptIds {
public:
    explicit KeptIds(std::vector<int32_t>& ids) : m_ids(ids) { m_ids.clear(); }
    bool full() const { return m_ids.size() > size_t(gQueryState.selectionLimit); }
    void add(int32_t id) { m_ids.push_back(id); }
    // Cuts at the limit with a message; answers the count.
    int32_t finish()
    {
        if (full()) {
            m_ids.resize(size_t(gQueryState.selectionLimit));
            suMsgBox(glFillPlaceholder(txGetText(600, 2), QLocale().toString(gQueryState.selectionLimit)),
                MsgBoxExclamation);
        }
        return int32_t(m_ids.size());
    }

private:
    std::vector<int32_t>& m_ids;
};

void selectRecordByRecord(const SearchedFolders& folders, CompiledRuleSet& compiled, const VarStore& vars,
    bool quiet, int32_t distinctField, KeptIds& kept)
{
    DistinctValues seen;
    FolderInfo folder;
    RecordData record;
    const double folderShare = 100.0 / double(folders.ids.size());
    for (size_t f = 0; f < folders.ids.size() && !kept.full(); ++f) {
        neLoadRoot(folders.ids[f], folder, false);
        const int32_t count = folderRecordCount(folder);
        for (int32_t r = 0; r < count && !kept.full(); ++r) {
            if (!quiet)
                suShowProgress(folderShare * (double(f) + double(r) / double(count)), folder.Name);
            const int32_t id = folder.RecordIds[size_t(r)];
            (void)neLoadQeRec(id, record, false, false); // a record that cannot be read comes back empty and is taken as such
            if (qeRecordAccess(record, false, -1, -1) >= accessRead && qeTestRecord(record, compiled, vars)
                && !qeIsDistinctDuplicate(seen, record, distinctField))
                kept.add(id);
        }
    }
}

// A copy of the set in which every comparison the engine cannot decide holds; retest tells
// whether anything was relaxed so.
CompiledRuleSet engineCopy(const CompiledRuleSet& compiled, bool& retest)
{
    CompiledRuleSet copy = compiled;
    retest = false;
    for (ConditionGroup& group : copy.Groups)
        for (CompiledCondition& c : group.Members)
            if (c.SubGroup == 0 && !c.EngineCapable && !c.AlwaysTrue && !c.AlwaysFalse) {
                c.AlwaysTrue = true;
                retest = true;
            }
    qeSimplifyGroups(copy);
    return copy;
}

bool engineCanNarrow(const CompiledRuleSet& copy)
{
    return copy.Groups.empty() || copy.Groups[0].Members.empty() || !copy.Groups[0].Members[0].AlwaysTrue;
}

// False when the engine could not run the query. The engine decides the conditions it was given;
// the hits are tested again in full when conditions were relaxed for it, and the distinct field
// is checked here by the values' display text, as the record-by-record way does.
bool selectByEngine(SearchedFolders& folders, CompiledRuleSet& compiled, const CompiledRuleSet& copy,
    bool retest, const VarStore& vars, int32_t distinctField, KeptIds& kept)
{
    engine::RecordQuery query;
    query.candidates = std::move(folders.records);
    query.formId = compiled.FormIndex >= 0 ? formIdAt(compiled.FormIndex) : 0;
    engineIdentity(query.groupId, query.userId);
    query.rules = &copy;
    std::vector<int32_t> hits;
    if (!engine::ffQuery(query, hits)) {
        txLogEvent(QStringLiteral("ffQuery failed: ") + engine::lastError(), QStringLiteral("error"));
        return false;
    }
    DistinctValues seen;
    RecordData record;
    for (const int32_t id : hits) {
        if (kept.full())
            break;
        if (retest || distinctField > 0) {
            (void)neLoadQeRec(id, record, false, false); // a record that cannot be read comes back empty and is taken as such
            if ((retest && !qeTestRecord(record, compiled, vars)) || qeIsDistinctDuplicate(seen, record, distinctField))
                continue;
        }
        kept.add(id);
    }
    return true;
}

bool inFolders(const SearchedFolders& folders, int32_t folderId)
{
    return std::find(folders.ids.begin(), folders.ids.end(), folderId) != folders.ids.end();
}

// The context record as it is in memory decides for itself when it has unsaved changes.
void alignWithContext(const SearchedFolders& folders, CompiledRuleSet& compiled, const RecordData& context,
    const VarStore& vars, std::vector<int32_t>& ids)
{
    if (ParGetNum(gDbHead.Params, QStringLiteral("v8mode")) != 0 || context.Id <= 0 || !qeRecChanged(context)
        || !inFolders(folders, qeRecFolderId(context)))
        return;
    const auto at = std::find(ids.begin(), ids.end(), context.Id);
    const bool meets = qeTestRecord(context, compiled, vars);
    if (at != ids.end() && !meets)
        ids.erase(at);
    else if (at == ids.end() && meets)
        ids.push_back(context.Id);
}

} // namespace

void selectCompiled(int32_t startFolder, bool withSubFolders, CompiledRuleSet& compiled,
    const RecordData& context, const VarStore& vars, bool quiet, int32_t distinctField, int32_t& count,
    std::vector<int32_t>& ids, SelectionWay way)
{
    SearchedFolders folders = gatherFolders(startFolder, withSubFolders);
    KeptIds kept(ids);
    bool byEngine = way == SelectionWay::Engine
                    || (way == SelectionWay::Auto && folders.records.size() >= size_t(engineSelectionFrom));
    bool retest = false;
    const CompiledRuleSet copy = byEngine ? engineCopy(compiled, retest) : CompiledRuleSet{};
    if (way == SelectionWay::Auto && byEngine && !engineCanNarrow(copy))
        byEngine = false;
    if (!byEngine || !selectByEngine(folders, compiled, copy, retest, vars, distinctField, kept))
        selectRecordByRecord(folders, compiled, vars, quiet, distinctField, kept);
    kept.finish();
    alignWithContext(folders, compiled, context, vars, ids);
    count = int32_t(ids.size());
    if (!quiet)
        suShowProgress(200, QString());
}

bool qeSelectRecordsCore(int32_t startFolder, bool withSubFolders, const RuleSet& ruleSet, const RecordData& context,
    const std::vector<QString>& supplied, bool ask, const VarStore& vars, bool quiet, int32_t distinctField, int32_t& count,
    std::vector<int32_t>& ids)
{
    CompiledRuleSet compiled = qeCompileRuleSet(ruleSet, context, supplied, ask, vars, false);
    if (compiled.ErrorFlag)
        return false;
    selectCompiled(startFolder, withSubFolders, compiled, context, vars, quiet, distinctField, count, ids);
    return true;
}

bool qeSelectRecords(int32_t startFolder, bool withSubFolders, const RuleSet& ruleSet, const RecordData& context,
    int32_t& count, std::vector<int32_t>& ids, const VarStore& vars, int32_t distinctField)
{
    return qeSelectRecordsCore(startFolder, withSubFolders, ruleSet, context, {}, false, vars, false, distinctField,
        count, ids);
}

bool qeSelectByRuleSetId(int32_t startFolder, bool withSubFolders, int32_t ruleSetId, const RecordData& context,
    const std::vector<QString>& supplied, int32_t& count, std::vector<int32_t>& ids, const VarStore& vars, bool quiet,
    bool ask, int32_t distinctField)
{
    const int32_t index = frFindRuleSet(ruleSetId);
    if (index < 0) {
        count = 0;
        ids.clear();
        suMsgBox(glFillPlaceholder(txGetText(600, 3), ruleSetId), MsgBoxExclamation);
        return false;
    }
    // Copied: a condition of the set may run a query that changes the list of rule sets.
    const RuleSet ruleSet = gDatabase.ruleSets[size_t(index)];
    const QString key = QString::number(ruleSetId);
    if (ParGet(gQueryState.runningRuleSets, key) == QLatin1String("1")) {
        suMsgBox(glFillPlaceholder(txGetText(600, 1), ruleSet.Name), MsgBoxExclamation);
        return false;
    }
    ParSet(gQueryState.runningRuleSets, key, QStringLiteral("1"));
    const bool selected = qeSelectRecordsCore(startFolder, withSubFolders, ruleSet, context, supplied, ask, vars,
        quiet, distinctField, count, ids);
    ParSet(gQueryState.runningRuleSets, key, QStringLiteral("0"));
    return selected;
}

} // namespace korva
