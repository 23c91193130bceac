/*
 * Defines the two row lists and the flag, starting empty and unset.
 */
#include "tableview/ResultListRows.h"

namespace korva {

std::vector<int32_t> gReportListRows;
std::vector<int32_t> gMReportListRows;
bool gLastResultInMReportList = false;

} // namespace korva
