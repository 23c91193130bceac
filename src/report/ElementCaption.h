// What the report designer and the element lists call a report element.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ReportArea;
struct ReportElement;

// What the element shows: 0 plain, 1 picture field, 2 static image, figure or chart,
// 3 multi-relational grid, 4 rich-text field.
int16_t repElementContentClass(const ReportArea& area, int32_t elementIndex);

// The id of the record type whose record the element's value comes from: "rec_source_form"
// when "rec_source" is set, otherwise the default (the area's record type).
int32_t repElementSourceForm(const ReportElement& element, int32_t defaultFormId);

// The element's caption: the static text, the field's name, the formula's text, the special
// value's name, or the word for an image or a figure; "" for charts and unknown kinds. The mode
// "tip" puts a prefix naming the kind in front ("DATA: Price").
QString repElementCaption(int32_t elementIndex, const ReportArea& area, const QString& mode);

} // namespace korva
