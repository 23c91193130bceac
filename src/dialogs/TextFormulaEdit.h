// Editing a text that may hold text formulas, with the fields of a record type to insert.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The text edited in the text-formula editor; the given one when cancelled (gDialogCancelled
// "1", else ""). formId -1 offers no fields; a comment shows above the text.
QString suEditTextFormula(const QString& text, int32_t formId, const QString& comment);

} // namespace korva
