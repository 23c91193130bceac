/*
 * Decides uniqueness by running an equality search on the one field through the formula link and
 * judging the hits, so no record is compared here directly.
 */
#include "store/UniqueValues.h"

#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FormulaLink.h"
#include "store/RecordData.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"

#include <vector>

namespace korva {

namespace {

constexpr int16_t operatorEquals = 3;
constexpr int32_t uniqueRuleSetId = 123;

} // namespace

QString uniqueFlagKey(int32_t recordId, int32_t fieldId)
{
    return QString::number(recordId) + u'.' + QString::number(fieldId);
}

bool qeIsValueUnique(const RecordData& record, int32_t fieldId, bool wholeDatabase)
{
    const QString text = qeFieldText(record, fieldId, false, false, QString());
    RuleSet set;
    set.Id = uniqueRuleSetId;
    set.FormId = record.FormId;
    set.RuleCount = 2;
    set.Rules.resize(2);
    // Only the second rule is filled in; Rules[0] keeps its default values although RuleCount
    // counts it.
    set.Rules[1].Operator = operatorEquals;
    set.Rules[1].Field = fieldId;
    set.Rules[1].Right = QStringLiteral("0") + text;

    const int32_t folderId = wholeDatabase ? mainFolderId : qeRecFolderId(record);
    int32_t count = 0;
    std::vector<int32_t> ids;
    formulaLink().selectRecords(folderId, wholeDatabase, set, count, ids);
    if (count == 0)
        return true;
    // A single hit that is the record itself, already stored with this text, still counts as
    // unique.
    return count == 1 && ids[0] == record.Id;
}

} // namespace korva
