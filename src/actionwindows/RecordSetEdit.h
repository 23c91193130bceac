// Choosing a record-set text: the kind of records from a list, then what the kind names (a
// folder, a saved query, a script variable, a relation field).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The record-set text chosen for a typed value of the kind (120 every record-set kind, 125 a
// variable, a folder or a saved query, 126 a folder or a saved query); the old value when the
// list of kinds was cancelled, "" when a further dialog was cancelled or answered nothing. The
// label is shown above the list.
QString editRecordSetValue(int16_t parKind, const QString& value, const QString& label);

} // namespace korva
