#include "records/PickerState.h"

namespace korva {

std::array<RecordData, pickerContextSlots> gPickerContext;
VarStore gPickerVars;
CompiledRuleSet gPickerRuleFilter;
QString gPickerFilterGrid;
QString gVarChoice;
int32_t gPickerLastWidth = 0;
int32_t gPickerLastHeight = 0;
QString gPickerCancelTag;

void resetPickers()
{
    gPickerContext.fill(RecordData{});
    gPickerVars = VarStore{};
    gPickerRuleFilter = CompiledRuleSet{};
    gPickerFilterGrid.clear();
    gVarChoice.clear();
    gPickerLastWidth = gPickerLastHeight = 0;
    gPickerCancelTag.clear();
}

} // namespace korva
