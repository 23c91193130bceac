// Editing a typed parameter value: the dialog that fits the value's kind.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The value after the user edited it in the dialog of its kind; "" for a kind without a dialog.
// A cancelled dialog gives the old value, except for a record set whose further dialog was left
// without an answer and a sort text whose record-type list was cancelled: those give "". extra
// is the catalogue's list of items (kind 200); previous is the value before this one, read by
// the kinds that depend on it and written by kind 122; label is shown above the record-set list.
QString pvEditParValue(int16_t kind, const QString& value, QString& extra, QString& previous, QString& label);

} // namespace korva
