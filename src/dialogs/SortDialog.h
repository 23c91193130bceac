// Asking the user for a sort order with the sort dialog.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Shows the sort dialog modally on the sort text and answers the text it ends with; a cancelled
// dialog answers the text it opened with, and gDialogCancelled says which ("1" cancelled, "0"
// confirmed). An empty text opens as formId alone (the form's main field ascending); formId -1
// stands for the form last built on screen (gCurFormIndex). formId itself is never changed.
// With noSystemFields the system fields are not offered.
QString suShowSortDialog(const QString& sortText, int32_t& formId, bool noSystemFields);

} // namespace korva
