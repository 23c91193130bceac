// The list of record sources (which records an operation works on) of the print dialog and
// the task wizard. Each entry's ItemData is its record-set kind code (1..10).
#pragma once

#include "dialogs/ListControl.h"

#include <QString>

#include <cstdint>

namespace korva {

// Fills the list with the sources available now. A record-set text of a folder, a
// saved query, a relation field or a script variable gives that one entry alone; otherwise the
// current record, the selected records, the current folder's records and the query results are
// offered when they hold records, and always the source named by the first character of
// choice, so that the current choice stays visible.
void glFillRecSetCombo(ListControl list, int32_t currentRecordId, const QString& recordSetText, const QString& choice);

} // namespace korva
