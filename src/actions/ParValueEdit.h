// Editing a typed parameter value in the dialog of its kind.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The value after editing it as a value of the kind; the value unchanged when cancelled.
QString pvEditParValue(int16_t kind, const QString& value, QString& extra, QString& previous, QString& label);

} // namespace korva
