// The form designer's automatic tab order: numbering a form's elements by their place.
#pragma once

#include <cstdint>

namespace korva {

struct FormDef;

// Gives every element but the labels its place in the tab order ("tabo" 0, 1, 2 ...) by its
// position: row by row (top, then left) or, without rowsFirst, column by column (left, then
// top). Of two elements at one place the earlier in the form's list comes first.
void pvSetTabOrder(FormDef& form, bool rowsFirst);
// The designer's numbering: mode 0 column by column (left, then top), mode 1 row by row.
void pvSortTabOrder(FormDef& form, int16_t mode);

} // namespace korva
