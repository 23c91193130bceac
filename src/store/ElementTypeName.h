// The type name of a form's element as the structure export lists it.
#pragma once

#include <QString>

namespace korva {

struct ElementDef;

// The element's type name after a data-class digit: 0 no value of its own, 1 a plain value,
// 2 a picture, file or rich text, 3 a multi-relational link list, 4 a relational link; "b0"
// for a kind or subtype that has no name.
QString glElementTypeName(const ElementDef& element);

} // namespace korva
