// Laying out a report style's record area for grouping: the group header, the two group lines and
// the group total.
#pragma once

#include <cstdint>

namespace korva {

// Sets the style's record area up for grouping by its "group_by" field: "group_line0" at 450
// twips, every element 550 twips down, the group header (the element marked "group_header", else
// a new one) showing the group field at (0, 200), and "group_line1" 50 twips below the measured
// area. With sumFieldId 0 the user is asked for the field to total (cancelling leaves it 0); with
// a field above 0 the label and the group sum (marked "group_label" and "group_sum", else new)
// are placed below the second line, ending at the right edge (-1: the style's width less 40).
// A style index or a style without a record area changes nothing.
void repSetupGrouping(int32_t styleIndex, int32_t& sumFieldId, int32_t& rightEdge);

} // namespace korva
