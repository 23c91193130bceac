#include "report/ReportRunState.h"

namespace korva {

std::vector<int32_t> gRepRecIds;
int32_t gRepRecCount = 0;
int32_t gRepGroupFirst = 0;
int32_t gRepGroupLast = -1;
QString gRepStylePar;

} // namespace korva
