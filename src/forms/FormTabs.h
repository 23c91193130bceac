// The form-page tabs above a record's form.
#pragma once

class QWidget;

namespace korva {

struct RecordData;

// Redraws the window's form-page tabs for the record (a page's visibility may follow its values).
void pvDrawFormTabs(QWidget* window, const RecordData& record);

} // namespace korva
