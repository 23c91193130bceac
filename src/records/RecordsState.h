// The record windows' and pickers' state for the whole run, held by one object. Each group of
// members belongs to the module whose header is named above it.
#pragma once

#include "records/FieldMap.h"
#include "records/PickerState.h"
#include "records/RecordForm.h"

namespace korva {

struct RecordsState {
    // records/FieldMap.h
    // Entry 0 the source form, entry 1 the target form (copies).
    std::array<FormDef, 2> fieldMapForms{};
    // The mapping starts with each source position mapped to the target element at the same
    // position (the caller sets it when source and target are the same form).
    bool fieldMapByPosition = false;

    // records/PickerState.h
    std::array<RecordData, pickerContextSlots> pickerContext{};
    // The record list's rule filter: in the grid whose object name is pickerFilterGrid, rows whose
    // record fails pickerRuleFilter are hidden as they load. One filter at a time; every set-up of
    // a picker replaces it, and it stays set after the picker closes.
    CompiledRuleSet pickerRuleFilter{};
    QString pickerFilterGrid;
    // The value exchanged with a folder picker that offers a variable: a folder id as text, or
    // "vari" followed by the chosen variable's name.
    QString varChoice;
    // The picker window's width and height in twips at its last layout (0 before the first).
    int32_t pickerLastWidth = 0;
    int32_t pickerLastHeight = 0;

    // records/RecordForm.h
    std::array<RecordWindowRect, recordWindowFormSlots> recordWindowRects{};
};

extern RecordsState gRecordsState;

} // namespace korva
