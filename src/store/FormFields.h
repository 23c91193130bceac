// The fields of a form of the open database.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The id of the first element of the form at that index that holds a value and whose name,
// lower-cased, equals the lower-case name; -1 when none does or the index names no form.
int32_t fieldIdInForm(int16_t formIndex, const QString& lowerName);

} // namespace korva
