#include "forms/CanvasElements.h"

namespace korva {

// Stand-in: the record canvas has no element arrays of its own yet (forms build their controls
// with frSet), so there is nothing to unlock or hide.
void resetCanvasElements(QWidget*) {}

} // namespace korva
