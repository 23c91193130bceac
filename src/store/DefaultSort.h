// The default sort setting of a parameter string.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace korva {

// When the key is absent, sets it to the one-key sort text form id ";" field id, with "z"
// appended when descending is True, 1 or "1". A key present (also with an empty value) stays.
void neSetDefaultSort(QString& params, const QString& key, int32_t formId, int32_t fieldId, const QVariant& descending);

} // namespace korva
