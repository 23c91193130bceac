// What the report designer and the element lists call a report element.
#pragma once

#include "store/ReportElementClass.h"

#include <QString>

#include <cstdint>

namespace korva {

struct ReportArea;
struct ReportElement;

// The same for a plain number: the number at the start of the text (val).
int32_t repElementPlainNumber(const QString& text);


// The index in gForms of the record type that the field shown by the element (its properties
// "field" in the record type formId) points to through its "rel_rectype"; -1 when there is none.
int16_t repFieldRelatedFormIndex(const QString& props, int32_t formId);

// The element's caption: the static text, the field's name, the formula's text, the special
// value's name, or the word for an image or a figure; "" for charts and unknown kinds. The mode
// "tip" puts a prefix naming the kind in front ("DATA: Price").
QString repElementCaption(int32_t elementIndex, const ReportArea& area, const QString& mode);

} // namespace korva
