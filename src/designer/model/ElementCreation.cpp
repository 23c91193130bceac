#include "designer/model/ElementCreation.h"

#include "store/FormDef.h"

namespace korva {

// Stand-in: no element is created.
void glCreateElement(int16_t, double, double, bool, int16_t) {}

// Stand-in: every element may be added.
bool glCanAddElement(int16_t, int16_t, bool) { return true; }

// Stand-in: the combo keeps its own list.
bool glAskComboSource(int16_t) { return true; }

// Stand-in: no icon.
QString glElementIconKey(const ElementDef&) { return {}; }

} // namespace korva
