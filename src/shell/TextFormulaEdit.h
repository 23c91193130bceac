// Editing a text that may hold text formulas, with the fields of a record type to insert.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The edited text; the given one when cancelled. formId -1 offers no fields.
QString suEditTextFormula(const QString& text, int32_t formId, const QString& comment);

} // namespace korva
