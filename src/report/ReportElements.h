// Adding and removing the elements of a report area.
#pragma once

#include <cstdint>

namespace korva {

struct ReportArea;

// Makes the element at the index a new element with the defaults (a 1,000 × 400 twips static text
// "Hello" at (100, 100) in the report font, the formula "0", the area's next element id), growing
// the area's room when it has no such entry. The element count is the caller's to raise. An index
// below 0 or at the element limit or beyond changes nothing; answers whether the element was made.
bool repAddElement(ReportArea& area, int32_t index);
// Removes the element in use at the index; the later elements move down one place.
void repDeleteElement(ReportArea& area, int32_t index);
// A new element at the end of the elements in use, the count raised; -1 when the area is full.
int32_t repAppendElement(ReportArea& area);

} // namespace korva
