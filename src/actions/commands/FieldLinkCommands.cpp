/*
 * Moves record links between relation fields and script variables, where they stand as ids
 * separated by blanks. One command reads a field's linked records, filters them by a rule set and
 * stores the ids in a variable; the other takes ids from a variable and adds them to a field or
 * removes them. Both start with pvCheckCommandField, and only the changing one asks for the right
 * to edit.
 */
#include "actions/commands/FieldLinkCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "actions/commands/FieldCommandChecks.h"
#include "base/LanguageTexts.h"
#include "common/SafeVal.h"
#include "query/RecordSets.h"
#include "query/RuleTest.h"
#include "store/ElementEvents.h"
#include "store/FormDef.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"

#include <vector>

namespace korva {

namespace {

const QString idListBlank = QStringLiteral(" ");

// The ids in the display order that meet the rule set text ("" keeps all). False, after a
// script error, when the text is no readable rule set.
bool keepMatching(ActionContext& context, const QString& ruleText, const std::vector<int32_t>& ids,
    const std::vector<int32_t>& order, int32_t count, std::vector<int32_t>& kept)
{
    kept.clear();
    if (ruleText.isEmpty()) {
        // The order list holds positions in ids, not ids: ids 7, 9, 4 with order 2, 0, 1 give 4,
        // 7, 9.
        for (int32_t i = 0; i < count; ++i)
            kept.push_back(ids[size_t(order[size_t(i)])]);
        return true;
    }
    RuleSet set;
    const bool complete = frRuleSetFromText(set, ruleText, false);
    // The rules are compiled once, against the context record, and then tested on each candidate.
    CompiledRuleSet compiled = qeCompileRuleSet(set, context.Record, {}, false, context.Vars, false);
    if (!complete || compiled.ErrorFlag) {
        pvLogScriptError(txGetText(1357, 2));
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = ids[size_t(order[size_t(i)])];
        RecordData record;
        // A record that cannot be loaded is left out without an error.
        if (neLoadQeRec(id, record, false, false) && qeTestRecord(record, compiled, context.Vars))
            kept.push_back(id);
    }
    return true;
}

// The record ids of the variable; pieces that name no record (0 or less) are left out.
std::vector<int32_t> idsOfVariable(const ActionContext& context, const QString& name)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(pvGetVarValue(context.Vars, name), ids, count, idListBlank);
    std::vector<int32_t> valid;
    // The text "12 0 7" gives 12 and 7.
    for (int32_t i = 0; i < count; ++i)
        if (ids[size_t(i)] > 0)
            valid.push_back(ids[size_t(i)]);
    return valid;
}

// A single relation field holds one record id.
bool changeSingleLink(ActionContext& context, int32_t fieldId, int32_t id, bool remove)
{
    const bool holdsIt = mathSafeVal(qeGetData(context.Record, fieldId), true) == double(id);
    // Stops when there is nothing to change. If the field holds 12, adding 12 or removing 15 ends
    // here, while removing 12 empties the field and adding 15 replaces the 12.
    if (remove == !holdsIt)
        return false;
    return qeSetData(context.Record, fieldId, remove ? QString() : QString::number(id), false, QStringLiteral("action"));
}

} // namespace

QString actVarLinkedRecords(ActionContext& context)
{
    CommandField field;
    if (!pvCheckCommandField(context, 1, false, field))
        return QStringLiteral("0");
    int32_t count = 0;
    std::vector<int32_t> ids;
    std::vector<int32_t> order;
    pvRelatedRecIDs(context.Record, context.Form, context.Record.FormId, field.FieldId, context.sub(2), count, ids, order);
    std::vector<int32_t> kept;
    // On a rule error the variable keeps its former value.
    if (!keepMatching(context, context.Action.P[3], ids, order, count, kept))
        return QStringLiteral("0");
    QString list;
    pvJoinIdList(kept, list, int32_t(kept.size()), idListBlank);
    pvSetVar(context.Vars, context.Action.P[0], list);
    // The result is in the variable; the answer is "0" on success too.
    return QStringLiteral("0");
}

QString actChangeFieldLinks(ActionContext& context)
{
    CommandField field;
    if (!pvCheckCommandField(context, 0, true, field))
        return QStringLiteral("0");
    const std::vector<int32_t> ids = idsOfVariable(context, context.Action.P[1]);
    if (ids.empty())
        return QStringLiteral("0");
    const bool remove = context.sub(2) == QLatin1String("del");
    bool changed = false;
    if (field.Element->Kind == ElValueButton) {
        // Only the first id of the variable is used, as the field has room for one.
        changed = changeSingleLink(context, field.FieldId, ids.front(), remove);
    } else if (field.Element->Kind == ElRelationGrid) {
        // A grid takes the whole list at once, and the field's change is announced only if a link
        // really changed.
        changed = neChangeRelLinks(!remove, context.Record, int32_t(ids.size()), ids, field.FieldId);
        if (changed)
            qeFieldChanged(context.Form, context.Record, field.FieldId, true);
    }
    return changed ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace korva
