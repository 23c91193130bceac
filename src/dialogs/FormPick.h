// Choosing a record type from the database's record types.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The chosen record type's id, among those not hidden; the current id when cancelled (the
// selection window's CancelButt Tag is "1") or when the database has none. With a single such
// record type that one is answered without asking (the Tag is then "").
int32_t suPickForm(int32_t currentFormId, const QString& title, const QString& label);

} // namespace korva
