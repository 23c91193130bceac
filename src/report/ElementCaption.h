// What the report designer and the element lists call a report element.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ReportArea;
struct ReportElement;

// A number of an element's property text (mathSafeVal) made whole, halves to even; 0 when it is
// beyond 32 bits.
int32_t repElementNumber(const QString& text);
// The same for a plain number: the number at the start of the text (val).
int32_t repElementPlainNumber(const QString& text);

// What the element shows: 0 plain, 1 picture field, 2 static image, figure or chart,
// 3 multi-relational grid, 4 rich-text field.
int16_t repElementContentClass(const ReportArea& area, int32_t elementIndex);

// The id of the record type whose record the element's value comes from: "rec_source_form"
// when "rec_source" is set, otherwise the default (the area's record type).
int32_t repElementSourceForm(const ReportElement& element, int32_t defaultFormId);

// The index in gForms of the record type that the field shown by the element (its properties
// "field" in the record type formId) points to through its "rel_rectype"; -1 when there is none.
int16_t repFieldRelatedFormIndex(const QString& props, int32_t formId);

// The element's caption: the static text, the field's name, the formula's text, the special
// value's name, or the word for an image or a figure; "" for charts and unknown kinds. The mode
// "tip" puts a prefix naming the kind in front ("DATA: Price").
QString repElementCaption(int32_t elementIndex, const ReportArea& area, const QString& mode);

} // namespace korva
