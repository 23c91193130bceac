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
extern std::array<RecordData, pickerContextSlots> gPickerContext;
// The script variables of the action that opened a record picker.
extern VarStore gPickerVars;

// The record list's rule filter: in the grid whose object name is gPickerFilterGrid, rows whose
// record fails gPickerRuleFilter are hidden as they load. One filter at a time; every set-up of
// a picker replaces it, and it stays set after the picker closes.
extern CompiledRuleSet gPickerRuleFilter;
extern QString gPickerFilterGrid;

// The value exchanged with a folder picker that offers a variable: a folder id as text, or
// "vari" followed by the chosen variable's name.
extern QString gVarChoice;

// The picker window's width and height in twips at its last layout (0 before the first).
extern int32_t gPickerLastWidth;
extern int32_t gPickerLastHeight;

// The cancel mark the callers of the picker launchers test: "1" when the last picker was
// cancelled or closed.
extern QString gPickerCancelTag;

void resetPickers();

} // namespace korva
