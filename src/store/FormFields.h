// The fields of a form of the open database.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The id of the first element of the form at that index that holds a value and whose name,
// lower-cased, equals the lower-case name; -1 when none does or the index names no form.
int32_t fieldIdInForm(int16_t formIndex, const QString& lowerName);

// The id of the field named so in the form at that index: "[name]" and "|name|" name it too,
// in any case; "_id" -7, "_root id" -8, "_root" -5; -1 when no field has the name.
int32_t suFieldIdByName(int16_t formIndex, const QString& name);

} // namespace korva
