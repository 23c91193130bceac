/*
 * Empties what the pickers share: resetPickers clears the two globals defined here together with
 * the picker members, variable choice and sizes in gRecordsState.
 */
#include "records/PickerState.h"

#include "records/RecordsState.h"

namespace korva {

VarStore gPickerVars;
QString gPickerCancelTag;

void resetPickers()
{
    gRecordsState.pickerContext.fill(RecordData{});
    gPickerVars = VarStore{};
    gRecordsState.pickerRuleFilter = CompiledRuleSet{};
    gRecordsState.pickerFilterGrid.clear();
    gRecordsState.varChoice.clear();
    gRecordsState.pickerLastWidth = gRecordsState.pickerLastHeight = 0;
    gPickerCancelTag.clear();
}

} // namespace korva
