// Choosing one field of a record type.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The id of the chosen field of the form, offering the fields of the kind named (kindCode -1)
// or of the kind code; the current id when cancelled (SelectFieldForm's CancelButt Tag is "1").
int32_t suPickField(int32_t formId, int32_t currentFieldId, const QString& title, const QString& label,
    const QString& kindName, int16_t kindCode);

} // namespace korva
