#include "actions/commands/RecordSetVarCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/commands/ActionVariable.h"
#include "store/IdList.h"
#include "actions/ScriptVars.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "query/RecordSets.h"
#include "store/RuleSets.h"
#include "query/RuleTest.h"
#include "query/SavedQueryRecords.h"
#include "records/PickerState.h"
#include "base/LanguageTexts.h"
#include "dialogs/RecordIdPicker.h"
#include "dialogs/RecordPicker.h"
#include "base/TextCodec.h"
#include "store/FolderFromPar.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSort.h"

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

// A chooser's answer of ids one a line as a list.
QString linesAsList(const QString& answer) { return trimBlanks(QString(answer).replace(QStringLiteral("\r\n"), QStringLiteral(" "))); }

// The chooser settings of a parameter, decoded; false (reported) when a stored text does not
// decode.
bool chooserSettings(const QString& stored, QString& settings)
{
    settings = txDecodeString(stored);
    if (!stored.isEmpty() && settings.isEmpty()) {
        pvLogScriptError(txGetText(4755, 2));
        return false;
    }
    return true;
}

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
    pvRecSetToHeadersEx(c.Action.P[2], records, count, c.Vars, c.Record);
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
    if (!neSavedQueryExists(queryId)) {
        pvLogScriptError(QStringLiteral("Query was not found"));
        return QStringLiteral("0");
    }
    QueryRecords found;
    qeSavedQueryRecords(qeFindSavedQuery(queryId), found, c.Vars, c.Record, noPromptValue, noPromptValue);
    QString text;
    pvJoinIdsInOrder(found.ids, text, found.count, found.order);
    setActionVariable(c, text);
    return QStringLiteral("0");
}

QString actVarRecordSetCombine(ActionContext& c)
{
    setActionVariable(c, trimBlanks(combinedLists(trimBlanks(c.sub(1)), listOfVariable(c, 2), listOfVariable(c, 3))));
    return QStringLiteral("0");
}

QString actVarRecordSetFilter(ActionContext& c)
{
    const QString list = listOfVariable(c, 1);
    const QString& rules = c.Action.P[2];
    if (rules.isEmpty()) {
        setActionVariable(c, list);
        return QStringLiteral("0");
    }
    RuleSet set;
    if (!frRuleSetFromText(set, rules, false)) {
        pvLogScriptError(txGetText(4756, 0));
        return QStringLiteral("0");
    }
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
        if (neLoadQeRec(ids[size_t(i)], record, false, false) && qeTestRecord(record, compiled, c.Vars))
            kept.push_back(ids[size_t(i)]);
    }
    setActionVariable(c, joinedIds(kept, int32_t(kept.size())));
    return QStringLiteral("0");
}

QString actVarRecordSetSort(ActionContext& c)
{
    const QString& sortText = c.Action.P[2];
    if (!neFormExists(neParseSortSpec(sortText).FormId)) {
        pvLogScriptError(txGetText(4756, 2));
        return QStringLiteral("0");
    }
    int32_t count = 0;
    const std::vector<int32_t> ids = parsedIds(listOfVariable(c, 1), count);
    std::vector<int32_t> order;
    neSortRecords(ids, count, sortText, order, false);
    QString text;
    pvJoinIdsInOrder(ids, text, count, order);
    setActionVariable(c, text);
    return QStringLiteral("0");
}

QString actVarInputRecordSet(ActionContext& c)
{
    QString settings;
    if (!chooserSettings(c.Action.P[2], settings))
        return QStringLiteral("0");
    int32_t folderId = pvFolderIDFromPar(c.Action.P[1], c.Vars, true);
    if (!neIsFolder(folderId))
        folderId = gCurFolder.Id;
    int32_t formFilter = idFromText(ParGet(settings, QStringLiteral("inputrec_formid")));
    if (formFilter == 0)
        formFilter = -1;
    gPickerVars = c.Vars;
    QString offered;
    QString value;
    if (c.sub(3) == QLatin1String("one")) {
        int32_t recordId = 0;
        value = suPickRecord(recordId, c.Record, formFilter, QString(), folderId, false, true, settings, offered);
        if (mathSafeVal(value, true) < 1)
            value.clear();
    } else {
        value = linesAsList(suPickRecords(c.Record, formFilter, QString(), folderId, true, settings, offered));
    }
    setActionVariable(c, value);
    pvClearVarStore(gPickerVars);
    return QStringLiteral("0");
}

QString actVarInputRecordSetFromList(ActionContext& c)
{
    if (c.Action.P[2].isEmpty()) {
        pvLogScriptError(txGetText(4755, 0));
        return QStringLiteral("0");
    }
    QString settings;
    if (!chooserSettings(c.Action.P[3], settings))
        return QStringLiteral("0");
    if (settings.isEmpty()) {
        pvLogScriptError(txGetText(4755, 1));
        return QStringLiteral("0");
    }
    int32_t formFilter = idFromText(c.Action.P[2]);
    int32_t folderId = mainFolderId;
    QString offered = listOfVariable(c, 1);
    setActionVariable(c, linesAsList(suPickRecords(c.Record, formFilter, QString(), folderId, true, settings, offered)));
    return QStringLiteral("0");
}

QString actVarInputRecordSetPlain(ActionContext& c)
{
    int32_t count = 0;
    const std::vector<int32_t> ids = parsedIds(listOfVariable(c, 1), count);
    setActionVariable(c, suPickRecordFromIds(count, ids, c.Action.P[2], c.sub(3) == QLatin1String("one")));
    return QStringLiteral("0");
}

} // namespace korva
