// What the folder and record pickers share: the context records of the record pickers open one
// inside the other, the variables of the action that opened one, the rule filter of the record
// list, the variable choice and the picker's last size.
#pragma once

#include "actions/ScriptVars.h"
#include "common/CompiledRules.h"
#include "store/RecordData.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

// One slot per nesting level of open record pickers; a picker reads its context record from
// the slot named by its sRFSelectedRecordI.
inline constexpr int32_t pickerContextSlots = 17;
// The script variables of the action that opened a record picker.
extern VarStore gPickerVars;

// The cancel mark the callers of the picker launchers test: "1" when the last picker was
// cancelled or closed.
extern QString gPickerCancelTag;

void resetPickers();

} // namespace korva
