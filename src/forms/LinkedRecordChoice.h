// Linking records to a record through a relation element: chosen ones, or a new one.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// When the relation element (by its control index on the window) may be edited, lets the user
// pick records of its "rel_rectype" form from its "rel_root" folder and links them to the record.
void elsChooseLinkedRecords(int16_t controlIndex, QWidget* window, RecordData& record, bool force);
// Creates a new record of the element's "rel_rectype" form in its "rel_root" folder and links it.
void elsAddNewLinkedRecord(int16_t controlIndex, QWidget* window, RecordData& record, bool force);

} // namespace korva
