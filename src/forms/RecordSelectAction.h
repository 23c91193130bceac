// The form's action that runs when one of its records is shown.
#pragma once

class QWidget;

namespace korva {

struct RecordData;

// Runs the record's form's on-select action for the record on the window.
void elsRunOnSelect(QWidget* window, RecordData& record);

} // namespace korva
