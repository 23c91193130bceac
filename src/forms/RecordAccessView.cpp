#include "forms/RecordAccessView.h"

namespace korva {

// Stand-in: the record's access state is not shown on the window yet.
void frShowRecordAccess(int32_t, QWidget*) {}

} // namespace korva
