#include "forms/ElementSetup.h"

namespace korva {

// Stand-in: the control keeps the template's settings.
void frSetEl(QWidget*, int16_t, QWidget*, int16_t, bool) {}

} // namespace korva
