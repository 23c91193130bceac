/*
 * Finds, creates and repairs the rule sets in the database's list. A new set is made in steps:
 * frAddRuleSet picks the slot after the last set in use, frInitRuleSetSlot makes room and takes
 * the next id, and frInitRuleSet fills in the content. Repair starts from a saved query, whose
 * missing form is replaced, and goes on to the fields of its rule set's rules.
 */
#include "store/RuleSets.h"

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ValueType.h"

#include <algorithm>

namespace korva {

namespace {

// The form a set or query falls back on when its own is gone: the first form; with no forms at
// all the id stays as it is.
int32_t formOrFirst(int32_t formId)
{
    return gDatabase.head.FormCount > 0 && !neFormExists(formId) ? formIdAt(0) : formId;
}

} // namespace

int32_t qeRuleBrackets(const Rule& rule, const QString& key)
{
    // A stored 300 becomes 257 and a stored -2 becomes 0.
    return std::clamp<int32_t>(ParGetNum(rule.Params, key), 0, convertedRuleLimit);
}

int32_t frFindRuleSet(int32_t ruleSetId)
{
    const int32_t count = std::min<int32_t>(gDatabase.ruleSetCount, int32_t(gDatabase.ruleSets.size()));
    for (int32_t i = 0; i < count; ++i)
        if (gDatabase.ruleSets[size_t(i)].Id == ruleSetId)
            return i;
    return -1;
}

void frInitRuleSet(RuleSet& set, int32_t formId, int32_t id)
{
    // Clears what an earlier set left in the slot, its rules and note included.
    set = RuleSet{};
    set.Id = id;
    set.FormId = id != -1 ? formOrFirst(formId) : formId;
    set.Name = QStringLiteral("RuleSet") + QString::number(id);
}

void frInitRuleSetSlot(int32_t& slot, int32_t formId)
{
    if (slot < 0)
        slot = 0;
    if (size_t(slot) >= gDatabase.ruleSets.size())
        gDatabase.ruleSets.resize(size_t(slot) + 1);
    frInitRuleSet(gDatabase.ruleSets[size_t(slot)], formId, gDatabase.nextRuleSetId);
    ++gDatabase.nextRuleSetId;
}

int32_t frAddRuleSet(int32_t formId)
{
    int32_t slot = gDatabase.ruleSetCount;
    frInitRuleSetSlot(slot, formId);
    ++gDatabase.ruleSetCount;
    // Read back from the slot, because the id counter has already moved on.
    return gDatabase.ruleSets[size_t(slot)].Id;
}

void qeRepairSavedQuery(int32_t queryIndex)
{
    if (queryIndex < 0 || queryIndex >= std::min<int32_t>(gDatabase.head.SavedQueryCount, savedQuerySlots))
        return;
    SavedQuery& query = gDatabase.head.SavedQueries[size_t(queryIndex)];
    query.FormId = formOrFirst(query.FormId);
    // A query whose set is not found ends here with only its form repaired.
    const int32_t setIndex = frFindRuleSet(query.RuleSetId);
    if (setIndex >= 0)
        qeRepairRuleFields(setIndex);
}

void qeRepairRuleFields(int32_t ruleSetIndex)
{
    if (ruleSetIndex < 0
        || ruleSetIndex >= std::min<int32_t>(gDatabase.ruleSetCount, int32_t(gDatabase.ruleSets.size())))
        return;
    RuleSet& set = gDatabase.ruleSets[size_t(ruleSetIndex)];
    const int16_t formIndex = frFormIndex(set.FormId);
    // Without its form a set has no main field to fall back on: its rules stay as they are.
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    const int count = std::min<int>(set.RuleCount, int(set.Rules.size()));
    for (int k = 0; k < count; ++k) {
        Rule& rule = set.Rules[size_t(k)];
        // Field 0 is the head rule and the negative fields stand for formulas, variables and
        // nested sets; none names an element, so only positive ids are checked.
        if (rule.Field > 0 && !neElementHoldsData(frGetElement(rule.Field, form), false))
            rule.Field = form.MainFieldId;
    }
}

} // namespace korva
