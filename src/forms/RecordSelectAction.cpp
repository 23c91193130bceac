/*
 * Runs the action line set in a record's form when a record other than the last one handled comes
 * up, remembering that record's id in gFormsState.
 */
#include "forms/RecordSelectAction.h"

#include "actions/ActionRunner.h"
#include "common/ParamString.h"
#include "forms/FormsState.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

namespace korva {

void elsRunOnSelect(QWidget* window, RecordData& record)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    if (ParGetNum(form.Params, QStringLiteral("onsel_use")) != 1
        || record.Id == gFormsState.onSelectLastRecordId)
        return;
    // Stored before the action runs, so an action that leads back here with the same record stops
    // at the check above.
    gFormsState.onSelectLastRecordId = record.Id;
    pvRunActionLineSimple(ParGet(form.Params, QStringLiteral("onsel")), record, window, false);
}

void forgetOnSelectRecord() { gFormsState.onSelectLastRecordId = 0; }

} // namespace korva
