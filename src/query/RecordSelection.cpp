#include "query/RecordSelection.h"

#include "query/RuleTest.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"

#include <QSet>

#include <algorithm>
#include <unordered_set>

namespace korva {

namespace {

// The start folder, then (with sub-folders) every readable folder below it, depth first in
// pre-order. A damaged tree that lists a folder twice is walked once.
std::vector<int32_t> gatherFolders(int32_t folderId, bool withSubFolders)
{
    std::vector<int32_t> folders{folderId};
    if (!withSubFolders)
        return folders;
    std::unordered_set<int32_t> seen{folderId};
    std::vector<int32_t> pending;
    const auto pushChildren = [&pending](int32_t id) {
        FolderInfo folder;
        neLoadRoot(id, folder, false);
        for (int32_t i = std::min(folder.SubFolderCount, maxSubFolders) - 1; i >= 0; --i)
            pending.push_back(folder.SubFolderIds[size_t(i)]);
    };
    pushChildren(folderId);
    while (!pending.empty()) {
        const int32_t id = pending.back();
        pending.pop_back();
        if (!seen.insert(id).second || qeFolderAccess(id, -1, 0) < accessRead)
            continue;
        folders.push_back(id);
        pushChildren(id);
    }
    return folders;
}

} // namespace

bool qeSelectRecords(int32_t folderId, bool withSubFolders, const RuleSet& set, const RecordData& context,
    int32_t& count, std::vector<int32_t>& ids, VarStore& vars, int32_t distinctField)
{
    CompiledRuleSet compiled;
    if (!qeCompileRuleSet(compiled, set, context, vars))
        return false;
    const std::vector<int32_t> folders = gatherFolders(folderId, withSubFolders);
    std::vector<int32_t> found;
    QSet<QString> distinctTexts;
    for (int32_t id : folders) {
        FolderInfo folder;
        neLoadRoot(id, folder, false);
        for (int32_t i = 0; i < folder.RecordCount && size_t(i) < folder.RecordIds.size(); ++i) {
            RecordData record;
            neLoadQeRec(folder.RecordIds[size_t(i)], record, false, false);
            if (qeRecordAccess(record, false, -1, -1) < accessRead || !qeTestRecord(record, compiled, vars))
                continue;
            if (distinctField > 0) {
                const QString text = qeFieldText(record, distinctField, false, false, {});
                if (distinctTexts.contains(text))
                    continue;
                distinctTexts.insert(text);
            }
            found.push_back(record.Id);
        }
    }
    // An unsaved change of the context record counts as it is in memory.
    if (context.Id > 0 && qeRecChanged(context)
        && std::find(folders.begin(), folders.end(), qeRecFolderId(context)) != folders.end()) {
        const auto at = std::find(found.begin(), found.end(), context.Id);
        const bool meets = qeTestRecord(context, compiled, vars);
        if (at != found.end() && !meets)
            found.erase(at);
        else if (at == found.end() && meets)
            found.push_back(context.Id);
    }
    count = int32_t(found.size());
    ids = std::move(found);
    return true;
}

} // namespace korva
