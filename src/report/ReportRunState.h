// The records of the report being printed, as formulas of its elements see them.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

extern std::vector<int32_t> gRepRecIds; // the report's records in print order
extern int32_t gRepRecCount;
extern int32_t gRepGroupFirst;          // 0-based bounds of the group being printed
extern int32_t gRepGroupLast;
extern QString gRepStylePar;            // the report style's parameters ("formid")

} // namespace korva
