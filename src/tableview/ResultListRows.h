// The rows of the main window's two query-result lists, as the lists show them.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

// The record ids of the data rows, in row order (group rows hold no record); the lists keep them
// up to date.
extern std::vector<int32_t> gReportListRows;  // the result pane's list
extern std::vector<int32_t> gMReportListRows; // the large result area's list
// Set when the last query result went to the large result area's list.
extern bool gLastResultInMReportList;

} // namespace korva
