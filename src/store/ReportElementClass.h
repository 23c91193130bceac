// What a report element shows and where its value comes from: read by the report windows and by
// the upgrade of older report areas.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ReportArea;
struct ReportElement;

// A number of an element's property text (mathSafeVal) made whole, halves to even; 0 when it is
// beyond 32 bits.
int32_t repElementNumber(const QString& text);

// What the element shows: 0 plain, 1 picture field, 2 static image, figure or chart,
// 3 multi-relational grid, 4 rich-text field.
int16_t repElementContentClass(const ReportArea& area, int32_t elementIndex);

// The id of the record type whose record the element's value comes from: "rec_source_form"
// when "rec_source" is set, otherwise the default (the area's record type).
int32_t repElementSourceForm(const ReportElement& element, int32_t defaultFormId);

} // namespace korva
