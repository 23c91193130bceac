#include "tableview/MainGridRows.h"

namespace korva {

void tsAddRecordRow(int32_t) {}

int32_t tsFindRecordRow(int32_t) { return 0; }

void tsSelectRowRange(int32_t, int32_t) {}

void tsFillVisibleRows(bool) {}

void tsSetRedraw(bool) {}

} // namespace korva
