// The type name and icon key of an element, by its kind and, for text fields and value fields
// with a button, the subtype its "ttype" or "doing" begins with.
#pragma once

#include <QString>

namespace korva {

struct ElementDef;

// The element's type name after a data-class digit: 0 no value of its own, 1 a plain value,
// 2 a picture, file or rich text, 3 a multi-relational link list, 4 a relational link; "b0"
// for a kind or subtype that has no name.
QString glElementTypeName(const ElementDef& element);
// The key of the element's icon in the program's menu images; "b0" for a kind or subtype
// without one.
QString glElementIconKey(const ElementDef& element);

} // namespace korva
