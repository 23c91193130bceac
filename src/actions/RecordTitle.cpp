/*
 * Finds a record's title through its form: the main field's text if the form has that element,
 * otherwise the expanded formula. Lookup by id loads the record first and reports through the
 * shared titleLookupFound flag whether that worked.
 */
#include "actions/RecordTitle.h"

#include "actions/ActionsState.h"
#include "actions/TextFormula.h"
#include "common/ParamString.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/ValueType.h"

namespace korva {

QString frRecordTitle(const RecordData& record)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return {};
    const FormDef& form = formAt(formIndex);
    if (neFormHasElement(form.Id, form.MainFieldId))
        return qeFieldText(record, form.MainFieldId, false, false, QString());
    const QString formula = ParGet(form.Params, QStringLiteral("title_tf"));
    return formula.isEmpty() ? QString() : ieExpandTextFormula(formula, record);
}

QString frRecordTitleById(int32_t recordId)
{
    // Cleared before the early returns, so that a failed lookup cannot leave an earlier success
    // standing. A found record with an empty title still sets it.
    gActionsState.titleLookupFound = false;
    if (recordId <= 0 || !neRecordVisible(recordId))
        return {};
    RecordData record;
    if (!neLoadQeRec(recordId, record, false, true))
        return {};
    gActionsState.titleLookupFound = true;
    return frRecordTitle(record);
}

} // namespace korva
