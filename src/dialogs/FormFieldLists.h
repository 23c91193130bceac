// Lists through which dialogs let the user choose a form, a field of a form or a special
// pseudo-field: filling them and selecting an entry by its ItemData.
#pragma once

#include "actions/SpecialFields.h"
#include "dialogs/ListControl.h"

#include <QString>

#include <cstdint>

namespace korva {

// Adds every form not marked hidden, in form order, with its id as ItemData, and selects the
// given form's entry. Unless appending the list is cleared first.
void glFillFormsCombo(ListControl list, int32_t formId, bool append);

// Inserts the form's fields by name at the top of the list (in element order, before any entries
// already present when appending), each with its element id as ItemData, and selects the given
// element's entry. Left out: with onlyData fields that hold no value, with onlyNumbers fields
// whose values are neither numbers nor formulas, with skipSystem system fields.
void glFillFieldsCombo(ListControl list, int32_t formId, bool onlyData, bool append, int32_t selectElementId,
    bool onlyNumbers, bool skipSystem);

// Selects the first entry with the ItemData; false (nothing changed) when there is none.
bool glSelectByItemData(ListControl list, int32_t data);

} // namespace korva
