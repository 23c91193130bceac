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
// Unlinks the records selected in the relation grid from the record.
void elsUnlinkSelectedRecords(int16_t controlIndex, QWidget* window, RecordData& record, bool force);
// Deletes the records selected in the relation grid.
void elsDeleteSelectedRecords(int16_t controlIndex, QWidget* window, RecordData& record, bool force);
// Moves the links selected in the relation grid to the relation element with the target id.
void elsMoveSelectedLinks(int16_t controlIndex, QWidget* window, RecordData& record, int32_t targetElementId);

} // namespace korva
