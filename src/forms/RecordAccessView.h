// A record as the windows show it: its title and its access state.
#pragma once

#include <QString>

class QWidget;

namespace korva {

struct RecordData;

// The record's title text.
QString frRecordTitle(const RecordData& record);

// Shows the record's access level on the window (read-only, editable, being changed).
void frShowRecordAccess(const RecordData& record, QWidget* window);

} // namespace korva
