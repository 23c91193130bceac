/*
 * Edits the quick filter of the shown folder one column at a time and lists the folder again after
 * a change. The filters sit in the vector folderQuickFilters and rootQueryMap gives a folder's
 * index into it, so the two have to change together. Inside a filter, slot 0 of Rules is not
 * searched: column rules start at 1, and RuleCount counts slot 0 as well. A filter left with slot
 * 0 alone is dropped whole.
 */
#include "forms/QuickFilterCommands.h"

#include "dialogs/RuleEditLaunch.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/QuickFilters.h"
#include "forms/MainRecordShow.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t quickFilterEquals = 3;
constexpr QChar quickFilterTextMode(u'1'); // the right operand's mode digit: a text as written

// The index of the shown folder's filter in gFolderQuickFilters; -1 when it has none.
int32_t shownFolderFilterIndex()
{
    const int32_t index = txIntMapGet(gFolderViewState.rootQueryMap, gDatabase.curFolder.Id, false);
    // The range check also turns away the -1 that removeFolderQuickFilter sets for a folder whose
    // filter is gone.
    return index >= 0 && size_t(index) < gFolderViewState.folderQuickFilters.size() ? index : -1;
}

// The number of the filter's first rule (from 1) testing the field; 0 for none.
int16_t quickFilterRuleOfField(const RuleSet& filter, int32_t fieldId)
{
    // The smaller of the two counts bounds the search, so a RuleCount above the vector's size
    // cannot lead past its end.
    const int16_t count = std::min<int16_t>(filter.RuleCount, int16_t(filter.Rules.size()));
    for (int16_t i = 1; i < count; ++i)
        if (filter.Rules[size_t(i)].Field == fieldId)
            return i;
    return 0;
}

// The folder mapped to the filter at the index; 0 when none is.
int32_t folderOfQuickFilter(int32_t filterIndex)
{
    // The map leads only from folder to index, so the way back is a search through its buckets.
    for (const IntPairArray& bucket : gFolderViewState.rootQueryMap.Buckets)
        for (const IntPair& pair : bucket)
            if (pair.Value == filterIndex)
                return pair.Key;
    return 0;
}

void listFolderAgain()
{
    frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
}

} // namespace

void editColumnFilterRule(int32_t fieldId)
{
    if (gCurFormIndex < 0 || gCurFormIndex >= gDatabase.head.FormCount)
        return;
    const int32_t index = shownFolderFilterIndex();
    RuleSet filter;
    if (index < 0) {
        filter.FormId = formAt(gCurFormIndex).Id;
        filter.RuleCount = 1;
        filter.Rules.resize(1);
    } else {
        // The edit works on a copy, so cancelling the rule dialog leaves the stored filter as it
        // was.
        filter = gFolderViewState.folderQuickFilters[size_t(index)];
        filter.Rules.resize(size_t(std::max<int16_t>(filter.RuleCount, 1)));
        filter.RuleCount = int16_t(filter.Rules.size());
    }
    int16_t position = quickFilterRuleOfField(filter, fieldId);
    Rule rule;
    if (position > 0) {
        rule = filter.Rules[size_t(position)];
    } else {
        rule.Field = fieldId;
        rule.Operator = quickFilterEquals;
        // For a value of Paris the operand becomes "1Paris".
        rule.Right = quickFilterTextMode + qeFieldText(gDatabase.curRecord, fieldId, false, false, QString());
    }
    rule = suEditRule(rule, gCurFormIndex, 0);
    if (!gRuleEditOk)
        return;
    if (position == 0) {
        // In a new filter RuleCount is 1, so the rule lands in slot 1 and the count becomes 2.
        position = filter.RuleCount;
        filter.Rules.push_back(rule);
        ++filter.RuleCount;
    }
    filter.Rules[size_t(position)] = rule;
    if (index < 0) {
        gFolderViewState.folderQuickFilters.push_back(filter);
        txIntMapSet(gFolderViewState.rootQueryMap, gDatabase.curFolder.Id,
            int32_t(gFolderViewState.folderQuickFilters.size()) - 1);
    } else {
        gFolderViewState.folderQuickFilters[size_t(index)] = filter;
    }
    listFolderAgain();
}

void removeColumnFilterRule(int32_t fieldId)
{
    const int32_t index = shownFolderFilterIndex();
    if (index < 0)
        return;
    RuleSet& filter = gFolderViewState.folderQuickFilters[size_t(index)];
    const int16_t position = quickFilterRuleOfField(filter, fieldId);
    if (position == 0)
        return;
    const auto last = int16_t(std::min<int16_t>(filter.RuleCount, int16_t(filter.Rules.size())) - 1);
    // The last rule fills the gap, so the order may change: with slots 0 to 3, removing 1 copies 3
    // into 1 and cuts the vector to three. When the rule is itself the last, it is simply cut off.
    filter.Rules[size_t(position)] = filter.Rules[size_t(last)];
    filter.Rules.resize(size_t(last));
    filter.RuleCount = last;
    if (filter.RuleCount <= 1)
        removeFolderQuickFilter();
    else
        listFolderAgain();
}

void removeFolderQuickFilter()
{
    const int32_t index = shownFolderFilterIndex();
    if (index >= 0) {
        txIntMapSet(gFolderViewState.rootQueryMap, gDatabase.curFolder.Id, -1);
        const auto last = int32_t(gFolderViewState.folderQuickFilters.size()) - 1;
        // The last filter moves into the freed place so that other folders' indexes stay valid.
        // With five filters, removing 1 moves 4 to 1 and maps its folder to 1. That folder must be
        // looked up while the map still says 4.
        if (index != last) {
            const int32_t moved = folderOfQuickFilter(last);
            gFolderViewState.folderQuickFilters[size_t(index)]
                = std::move(gFolderViewState.folderQuickFilters[size_t(last)]);
            if (moved != 0)
                txIntMapSet(gFolderViewState.rootQueryMap, moved, index);
        }
        gFolderViewState.folderQuickFilters.pop_back();
    }
    listFolderAgain();
}

} // namespace korva
