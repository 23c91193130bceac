// The form's action that runs when one of its records is shown.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Runs the record's form's on-select action ("onsel" when "onsel_use" is 1) for the record on the
// window, once per change of the selected record.
void elsRunOnSelect(QWidget* window, RecordData& record);
// Forgets the record the on-select action ran for last: the next database's record of that id
// is another record.
void forgetOnSelectRecord();

} // namespace korva
