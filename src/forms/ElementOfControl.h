// The element of a window's form that one member of a control array shows.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct ElementDef;

// The element of the form shown on the window whose kind and ordinal among its kind match the
// control; nullptr when the window shows no form or the form has no such element.
const ElementDef* elementOfControl(QWidget* window, int16_t kind, int16_t controlIndex);

} // namespace korva
