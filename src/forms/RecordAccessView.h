// What a window shows of a record's access: read only, editable or being changed here.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

// Shows the record's access level for the logged-in user on the window.
void frShowRecordAccess(int32_t recordId, QWidget* window);

} // namespace korva
