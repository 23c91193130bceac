// Editing a typed parameter value: the dialog that fits the value's kind.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The value after the user edited it in the dialog of its kind; the old value when cancelled.
// extra, previous and label are the kind's further texts (the label is shown by the choice
// lists).
QString pvEditParValue(int16_t kind, const QString& value, QString& extra, QString& previous, QString& label);

} // namespace korva
