/*
 * Checks an edited formula and writes it as a field value into a form's defaults or into records.
 * prepareFormulaSave comes first, since it leaves the code in lastCodeSS, which
 * saveFormulaIntoRecords then checks again. Each record passes through writeRecord, whose result
 * feeds one shared counter that tells progress and ends the loop on a refused store.
 */
#include "formula/FormulaSave.h"

#include "base/MsgBox.h"
#include "formula/FormDefaults.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaDisplayText.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordViewLink.h"
#include "store/RecordWalk.h"

namespace korva {

namespace {

constexpr int32_t progressStep = 50;

enum class Written { No, Yes, Refused };

// Writes one record of the form. Refused when the store failed (its message was shown): the
// records after it would fail alike, one message each.
Written writeRecord(RecordData& record, int32_t formId, int32_t elementId, const QString& value)
{
    if (record.FormId != formId || !qeSetData(record, elementId, value, false, QString()))
        return Written::No;
    // Read before the commit, because a record counts as written only when Changed was set
    // beforehand and is 0 afterwards. One that needed no change gives No.
    const bool changed = record.Changed != 0;
    if (!neCommitOrDropRecord(record, false, false))
        return Written::Refused;
    return changed && record.Changed == 0 ? Written::Yes : Written::No;
}

} // namespace

bool prepareFormulaSave(FormulaConversion& conversion)
{
    conversion.lastCodeSS = formulaTextToCode(conversion, QString());
    // "@" in place of code means that the conversion failed.
    if (conversion.lastCodeSS == u"@")
        return false;
    CompiledFormula formula;
    const FormulaCheckResult check = mathCheckFormula(conversion.lastCodeSS, formula);
    // Here -1 means that the check passed, unlike ErrCode in a FormulaContext, where 0 is success.
    if (check.ErrCode != -1) {
        suMsgBox(check.ErrText, MsgBoxExclamation);
        return false;
    }
    return true;
}

bool formulaSaveItemVisible(int16_t item, int16_t editorMode) { return item == SaveIntoEveryRecord || editorMode != 2; }

int32_t saveFormulaIntoRecords(const FormulaConversion& conversion, int32_t elementId, int16_t item,
    const std::function<void(int32_t written)>& progress)
{
    CompiledFormula formula;
    if (mathCheckFormula(conversion.lastCodeSS, formula).ErrCode != -1 || elementId == -1)
        return 0;
    const QString value = neMakeFormulaValue(conversion.Text, formula);
    const int32_t formId = formIdAt(conversion.FormINow);
    int32_t written = 0;
    // False once a store was refused: the saving ends there.
    const auto counted = [&](Written result) {
        // The count goes up only for Yes, and progress may be an empty function. With 120 records
        // written it is called at 50 and at 100.
        if (result == Written::Yes && ++written % progressStep == 0 && progress)
            progress(written);
        return result != Written::Refused;
    };
    RecordData record;
    switch (item) {
    case SaveAsDefaultValue:
        if (formId != -1)
            ieSetFormulaText(formAt(conversion.FormINow), elementId, value);
        break;
    case SaveIntoSelected:
    case SaveIntoSelected2: {
        std::vector<int32_t> ids;
        int32_t count = 0;
        recordViewLink().selectedRecordIds(ids, count, true);
        // A record that cannot be loaded is passed over; only a refused store breaks the loop.
        for (int32_t i = 0; i < count; ++i)
            if (neLoadQeRec(ids[size_t(i)], record, false, false) && !counted(writeRecord(record, formId, elementId, value)))
                break;
        break;
    }
    case SaveIntoEveryRecord: {
        FolderWalker walker;
        // This call hands the walk mainFolderId. The records written come from the calls with 0
        // after it, on the same walker, until one leaves Id at -1.
        glWalkNextRecord(record, walker, mainFolderId, true);
        for (glWalkNextRecord(record, walker, 0, true); record.Id != -1; glWalkNextRecord(record, walker, 0, true))
            if (!counted(writeRecord(record, formId, elementId, value)))
                break;
        break;
    }
    default:
        break;
    }
    return written;
}

} // namespace korva
