// Editing the formula of a formula field's stored value.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The stored value edited into a stored formula value; the value as given when nothing was
// edited or the edit was cancelled.
QString suEditStoredFormula(const QString& value, int16_t mode, int16_t formIndex, int16_t elementIndex);

} // namespace korva
