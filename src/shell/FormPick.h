// Choosing a record type from the database's record types.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The chosen record type's id; -1 when cancelled or when the database has none.
int32_t suPickForm(int32_t currentFormId, const QString& title, const QString& label);

} // namespace korva
