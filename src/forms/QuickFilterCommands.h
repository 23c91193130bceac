// The quick filter of the shown folder, edited column by column from the record grid's headers.
#pragma once

#include <cstdint>

namespace korva {

// Lets the user edit the column's rule, proposing "equals the shown record's value" for a column
// without one; a confirmed rule joins the folder's filter and the folder is listed again.
void editColumnFilterRule(int32_t fieldId);
// Drops the column's rule; the filter goes with its last rule.
void removeColumnFilterRule(int32_t fieldId);
// Drops the shown folder's whole filter and lists the folder again.
void removeFolderQuickFilter();

} // namespace korva
