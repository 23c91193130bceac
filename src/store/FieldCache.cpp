/*
 * Derives ready-to-use element data from the parameter strings of each form, so that later code
 * need not parse them again. A rebuild clears the old rule links, fills in every element, and only
 * then compiles the rules and marks the fields they read. The two public helpers, which number
 * link lists and tell which elements hold data, serve the rebuild too and can be called on their
 * own.
 */
#include "store/FieldCache.h"

#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/FormulaLink.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"

#include <algorithm>
#include <array>

namespace korva {

namespace {

constexpr int16_t doingRelational = 3;
constexpr int16_t doingRelationalLookup = 4;
constexpr int kindCounters = 21;
constexpr int ruleReadsNoted = 65; // fields of one rule set that make their element a rule source

// The fields of this form that the element's rule set ("edit" or "visible") reads learn that the
// element's rule reads them, so that a change of one re-evaluates the rule.
void noteRuleReads(FormDef& form, int elementIndex, const QString& ruleName)
{
    const QString& elementParams = form.Elements[size_t(elementIndex)].Params;
    // Only the setting 2 makes the rule set count here; with another value its fields are not
    // linked.
    if (ParGetNum(elementParams, ruleName + QStringLiteral("_i")) != 2)
        return;
    RuleSet set;
    // A set cut short holds for no record whatever the fields hold: it reads none.
    if (!frRuleSetFromText(set, ParGet(elementParams, ruleName + QStringLiteral("_rule")), false))
        return;
    const std::vector<int32_t> fieldIds = formulaLink().ruleSetFieldIds(set);
    const size_t read = std::min(fieldIds.size(), size_t(ruleReadsNoted));
    for (size_t f = 0; f < read; ++f) {
        const int16_t source = frElementIndex(fieldIds[f], form);
        // A field that is not on this form cannot trigger the rule and is passed over.
        if (source < 0)
            continue;
        ElementDef& sourceElement = form.Elements[size_t(source)];
        sourceElement.RuleSource = -1;
        // Duplicates are not filtered: an element whose edit and visible rules both read this
        // field is listed twice.
        sourceElement.RuleDependents.push_back(elementIndex);
    }
}

void rebuildForm(FormDef& form)
{
    // The smaller of the two counts keeps every index below inside the vector.
    const int count = std::min<int>(form.ElementCount, int(form.Elements.size()));
    form.RelationFieldCount = 0;
    form.RelationElementIndexes.assign(size_t(count), 0);
    form.RelationListFieldIds.assign(size_t(count), 0);
    std::array<int16_t, kindCounters> kindCount{};
    // Needs its own pass before any rule is noted: noting appends to other elements, so leftovers
    // would pile up with each rebuild.
    for (int i = 0; i < count; ++i) {
        form.Elements[size_t(i)].RuleSource = 0;
        form.Elements[size_t(i)].RuleDependents.clear();
    }
    for (int i = 0; i < count; ++i) {
        ElementDef& e = form.Elements[size_t(i)];
        const bool counted = e.Kind >= 0 && e.Kind < kindCounters;
        // Zero-based position among the elements of the same kind: kinds 5, 1, 5 get 0, 0, 1.
        // Kinds outside the counter table get 0.
        e.KindOrdinal = counted ? kindCount[size_t(e.Kind)] : 0;
        e.TextType = int16_t(ParGetNum(e.Params, QStringLiteral("ttype")));
        e.Doing = int16_t(ParGetNum(e.Params, QStringLiteral("doing")));
        if (e.Kind == ElRelationGrid || e.Doing == doingRelational) {
            // Relations are packed at the front of both arrays, so only the first
            // RelationFieldCount entries mean anything; the rest stay 0.
            const auto at = size_t(form.RelationFieldCount++);
            form.RelationElementIndexes[at] = int16_t(i);
            form.RelationListFieldIds[at] = linkListFieldId(ParGetNum(e.Params, QStringLiteral("link_id")),
                                                              ParGetNum(e.Params, QStringLiteral("rel_rectype")));
        }
        e.DisplayFormat = ParGet(e.Params, QStringLiteral("tformat"));
        e.StaticFormula = int16_t(ParGetNum(e.Params, QStringLiteral("mathstatic")));
        // The static formula is parsed once here, and qeFieldText then calculates with it for
        // every record. Other elements get an empty one, which also drops a formula left from
        // before.
        e.Formula = e.StaticFormula == 1
            ? neParseFormulaValue(txDecodeString(ParGet(e.Params, QStringLiteral("mathformula"))))
            : CompiledFormula{};
        e.NoData = !neElementHoldsData(e, false) || ParGetNum(e.Params, QStringLiteral("is_system")) == 1 ? -1 : 0;
        if (counted)
            ++kindCount[size_t(e.Kind)];
    }
    // Once every element's cache is set: compiling a rule reads the fields' types.
    for (int i = 0; i < count; ++i) {
        noteRuleReads(form, i, QStringLiteral("edit"));
        noteRuleReads(form, i, QStringLiteral("visible"));
    }
}

} // namespace

int32_t linkListFieldId(int32_t linkId, int32_t formId)
{
    // Link 2 and form 7 give -400007; the minus sign keeps these ids apart from positive element
    // ids. The sum is made in 64 bits because 100000 times a large link id exceeds 32 bits.
    return static_cast<int32_t>(-(int64_t(200000) + int64_t(100000) * linkId + formId));
}

bool neElementHoldsData(const ElementDef& element, bool storedOnly)
{
    switch (element.Kind) {
    case ElLabel:
    case ElButton:
    case ElActionText:
    case ElShape:
    case ElStaticImage:
        return false;
    case ElValueButton:
        // Reads "doing" from the parameters, not from the cached Doing, so the answer does not
        // depend on a finished rebuild.
        return !storedOnly || ParGetNum(element.Params, QStringLiteral("doing")) != doingRelationalLookup;
    case ElRelationGrid:
        return !storedOnly;
    default:
        return true;
    }
}

void ieRebuildFieldCache()
{
    // The results held for that record came from the rules as they were before this rebuild.
    gDatabase.ruleCacheRecID = 0;
    // The last slot is left out even when the form count is larger.
    for (int i = 0; i < gDatabase.head.FormCount && i + 1 < formSlots; ++i)
        rebuildForm(formAt(i));
}

} // namespace korva
