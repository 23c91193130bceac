/*
 * Holds the shared form window pointer, null at program start.
 */
#include "query/CurrentFormWindow.h"

namespace korva {

QWidget* gCurFormWindow = nullptr;

} // namespace korva
