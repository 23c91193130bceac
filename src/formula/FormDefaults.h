// The default values a form gives every new record: one text per field, in the order the
// fields were added, each field at most once. The designer keeps a field's default formula here.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FormDef;

// The form's default text for the field; "" when it has none.
QString ieGetFormulaText(const FormDef& form, int32_t fieldId);
// Replaces the field's default text, or appends the field with the text.
void ieSetFormulaText(FormDef& form, int32_t fieldId, const QString& text);

} // namespace korva
