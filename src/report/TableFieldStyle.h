// The table layout of a multi-relational field, carried into the report element that shows it.
#pragma once

#include <cstdint>

namespace korva {

struct ReportElement;

// When the element's "field" is a multi-relational grid of the record type: copies the field's
// "ts_" and "cr_" keys into the element (its own style ids too), then sets every column's font
// and the header font to the report font at 8 points and switches the 3D grid off. Any other
// field leaves the element unchanged.
void repApplyTableFieldStyle(ReportElement& element, int32_t formId);

} // namespace korva
