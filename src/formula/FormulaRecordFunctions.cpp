/*
 * Reads fields, folders, variables and user answers for formulas; numbers come out of text through
 * mathSafeVal. The two functions that read a field of the context record note the dependency
 * first, while a read of another record notes none. Variables are reached by a text key through
 * the host link.
 */
#include "formula/FormulaRecordFunctions.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaHostLink.h"
#include "formula/FormulaState.h"
#include "formula/TextKeys.h"
#include "store/FolderRecordList.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"

#include <vector>

namespace korva {

double mathFieldNumber(FormulaContext& context, int32_t fieldId)
{
    mathNoteDependency(context, fieldId);
    return mathSafeVal(qeFieldText(context.record(), fieldId, true, false, QString()), false);
}

double mathFieldTextLength(FormulaContext& context, int32_t fieldId)
{
    mathNoteDependency(context, fieldId);
    return double(qeFieldText(context.record(), fieldId, false, false, QString()).size());
}

double mathRecordFieldNumber(FormulaContext&, int32_t recordId, int32_t fieldId)
{
    RecordData other;
    // The visibility test comes before the load, so a hidden record and one that cannot be loaded
    // both read as 0.
    if (!neRecordVisible(recordId) || !neLoadQeRec(recordId, other, false, false))
        return 0.0;
    return mathSafeVal(qeFieldText(other, fieldId, true, false, QString()), false);
}

double mathFolderRecordCount(FormulaContext&, int32_t folderId)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    return folderRecordIds(folderId, ids, count) ? double(count) : 0.0;
}

int32_t contextRecordFolderId(const FormulaContext& context) { return qeRecFolderId(context.record()); }

double mathAskValue(FormulaContext& context, double defaultValue, const QString& promptKey)
{
    // One cancelled box silences the ones after it; mathCalcFieldWithVars resets the flag when a
    // computation starts.
    if (gFormulaState.formulaAskCancelled != 0)
        return 0.0;
    QString prompt = variableValueByKey(context.Vars, promptKey);
    if (prompt.isEmpty())
        prompt = txGetText(1358, 0);
    const QString answer = suInputBox(prompt, cstr(defaultValue));
    if (gProgram.dialogCancelled == QLatin1String("1")) {
        gFormulaState.formulaAskCancelled = -1;
        return 0.0;
    }
    return mathSafeVal(answer, false);
}

double variableNumber(const FormulaContext& context, const QString& key)
{
    return mathSafeVal(variableValueByKey(context.Vars, key), false);
}

QString variableValueByKey(const VarStore* vars, const QString& key)
{
    // Without a store the link is not asked at all. The last argument asks for quiet, so an
    // unknown key is not logged.
    return vars ? formulaHostLink().variableValue(*vars, key, true, true) : QString();
}

QString variableKeyText(double key)
{
    QString text = cstr(key);
    // A key passed as a number has lost its leading zeros, which are put back here: 42 becomes
    // "0000000000042".
    if (text.size() < 13)
        text = QString(13 - text.size(), u'0') + text;
    return text;
}

QString describeFieldPlace(const RecordData& record, int32_t fieldId)
{
    // 1 is added to the position, so the record at position 0 reads as Record Index 1.
    return QStringLiteral("Folder: ") + folderNameOfId(record.FolderId) + QStringLiteral(", Record Index: ")
        + QString::number(qeRecordPosInFolder(record.Id, record.FolderId) + 1) + QStringLiteral("\nForm: ")
        + formNameOfId(record.FormId) + QStringLiteral(", Field: [") + frElementName(fieldId, record.FormId)
        + QStringLiteral("]");
}

} // namespace korva
