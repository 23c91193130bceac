// What value elements of a report print: field values (with stored pictures and rich text),
// formulas and special values such as page numbers and dates.
#pragma once

#include "report/ElementRender.h"

#include <QString>

namespace korva {

// The text of a field element; draws what is not a text: a stored picture of an image or file
// field, or in the designer the sketch of a picture field.
QString repFieldValueText(RepElementDraw& draw);

// The text of a special value element (its "spec") while a report is printed; value is the
// variable text the print run expanded for special value 14.
QString repSpecialValueText(const ReportElement& element, const QString& value);

// Lays out and, unless measuring, draws a rich-text field; a field continued from the slot
// before goes on with the first character that did not fit there. Answers the element's size.
RepExtent repRenderRichTextField(RepElementDraw& draw);

// The designer's caption of a picture field, centred on its sketch.
void repDrawPictureFieldCaption(RepElementDraw& draw, const QString& caption);

} // namespace korva
