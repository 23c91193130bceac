/*
 * Builds lists of record ids as text and stores them in a script variable. The ids come from a
 * record set, a saved query or lists held by other variables; they are filtered, sorted or
 * combined, joined again and handed to setActionVariable. Id vectors travel with a separate count,
 * and loops and joins go by that count. When a query, rule set or sort form cannot be used, the
 * command logs a script error and returns before the assignment.
 */
#include "actions/commands/RecordSetVarCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "actions/commands/ActionVariable.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "common/CompiledRules.h"
#include "common/TextHelpers.h"
#include "query/RecordSets.h"
#include "query/RuleTest.h"
#include "query/SavedQueryRecords.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSort.h"
#include "store/RuleSets.h"

#include <QSet>
#include <QStringList>

#include <vector>

namespace korva {

namespace {

// The record-id list held by the variable the parameter names.
QString listOfVariable(const ActionContext& c, int paramIndex)
{
    return pvGetVarValue(c.Vars, c.Action.P[size_t(paramIndex)]);
}

std::vector<int32_t> parsedIds(const QString& list, int32_t& count)
{
    std::vector<int32_t> ids;
    pvParseIdList(list, ids, count, QStringLiteral(" "));
    return ids;
}

QString joinedIds(const std::vector<int32_t>& ids, int32_t count)
{
    QString text;
    pvJoinIdList(ids, text, count, QStringLiteral(" "));
    return text;
}

// Compares ids as text. With "3 5 7" and "7 3 9", "or" gives "3 5 7 9", "and" gives "7 3" in the
// order of the second list, and "sub" gives "5". An unknown operation gives an empty list.
// Duplicates inside one list are not removed.
QString combinedLists(const QString& operation, const QString& first, const QString& second)
{
    const QStringList a = first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList b = second.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QSet<QString> inFirst(a.cbegin(), a.cend());
    if (operation.isEmpty() || operation == QLatin1String("or")) {
        QString result = first;
        for (const QString& id : b)
            if (!inFirst.contains(id))
                result += QLatin1Char(' ') + id;
        return result;
    }
    QStringList kept;
    if (operation == QLatin1String("and")) {
        for (const QString& id : b)
            if (inFirst.contains(id))
                kept << id;
    } else if (operation == QLatin1String("sub")) {
        const QSet<QString> inSecond(b.cbegin(), b.cend());
        for (const QString& id : a)
            if (!inSecond.contains(id))
                kept << id;
    }
    return kept.join(QLatin1Char(' '));
}

} // namespace

QString actVarRecordSet(ActionContext& c)
{
    std::vector<RecordData> records, ofForm;
    int32_t count = 0, formCount = 0;
    const ProgressEnd progressEnd;
    pvRecSetToHeadersEx(c.Action.P[2], records, count, c.Vars, c.Record);
    // Narrows the set to one form; only the first formCount entries of ofForm are read afterwards.
    pvFilterHeadersByForm(idFromText(c.Action.P[1]), records, count, ofForm, formCount);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < formCount; ++i)
        ids.push_back(ofForm[size_t(i)].Id);
    setActionVariable(c, joinedIds(ids, formCount));
    return QStringLiteral("0");
}

QString actVarQuery(ActionContext& c)
{
    const int32_t queryId = idFromText(c.Action.P[1]);
    // The id is checked before the query is looked up and run, so an unknown one ends here with
    // the variable unassigned.
    if (!neSavedQueryExists(queryId)) {
        pvLogScriptError(QStringLiteral("Query was not found"));
        return QStringLiteral("0");
    }
    QueryRecords found;
    qeSavedQueryRecords(qeFindSavedQuery(queryId), found, c.Vars, c.Record, noPromptValue, noPromptValue);
    QString text;
    // The sort order comes separately from the ids, so the join has to apply found.order; joining
    // found.ids alone would lose it.
    pvJoinIdsInOrder(found.ids, text, found.count, found.order);
    setActionVariable(c, text);
    return QStringLiteral("0");
}

QString actVarRecordSetCombine(ActionContext& c)
{
    // The inner trim lets a three-character "or " match "or". The outer one drops the blank that
    // "or" puts in front when the first list is empty: "" and "4 9" combine to " 4 9".
    setActionVariable(c, trimBlanks(combinedLists(trimBlanks(c.sub(1)), listOfVariable(c, 2), listOfVariable(c, 3))));
    return QStringLiteral("0");
}

QString actVarRecordSetFilter(ActionContext& c)
{
    const QString list = listOfVariable(c, 1);
    const QString& rules = c.Action.P[2];
    // Without rules the text is copied as it stands, with no parsing and no record loaded.
    if (rules.isEmpty()) {
        setActionVariable(c, list);
        return QStringLiteral("0");
    }
    RuleSet set;
    if (!frRuleSetFromText(set, rules, false)) {
        pvLogScriptError(txGetText(4756, 0));
        return QStringLiteral("0");
    }
    // The parsed rules are compiled once, with the context record and the script's variables, and
    // then tested against every record of the list. Parsing and compiling fail with separate
    // messages.
    CompiledRuleSet compiled = qeCompileRuleSet(set, c.Record, {}, true, c.Vars, false);
    if (compiled.ErrorFlag) {
        pvLogScriptError(txGetText(4756, 1));
        return QStringLiteral("0");
    }
    int32_t count = 0;
    const std::vector<int32_t> ids = parsedIds(list, count);
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < count; ++i) {
        RecordData record;
        // A record that cannot be loaded is left out like one that fails the rules; the load must
        // come first because the test reads the record. The ids kept stay in list order.
        if (neLoadQeRec(ids[size_t(i)], record, false, false) && qeTestRecord(record, compiled, c.Vars))
            kept.push_back(ids[size_t(i)]);
    }
    setActionVariable(c, joinedIds(kept, int32_t(kept.size())));
    return QStringLiteral("0");
}

QString actVarRecordSetSort(ActionContext& c)
{
    const QString& sortText = c.Action.P[2];
    int32_t count = 0;
    const std::vector<int32_t> ids = parsedIds(listOfVariable(c, 1), count);
    // No sort text keeps the list in its order.
    if (sortText.isEmpty()) {
        setActionVariable(c, joinedIds(ids, count));
        return QStringLiteral("0");
    }
    // The sort text names the form it belongs to, and that form must exist before any sorting
    // starts.
    if (!neFormExists(neParseSortSpec(sortText).FormId)) {
        pvLogScriptError(txGetText(4756, 2));
        return QStringLiteral("0");
    }
    std::vector<int32_t> order;
    // The ids themselves stay unchanged; the sort fills order, which the join below applies.
    neSortRecords(ids, count, sortText, order, false);
    QString text;
    pvJoinIdsInOrder(ids, text, count, order);
    setActionVariable(c, text);
    return QStringLiteral("0");
}

} // namespace korva
